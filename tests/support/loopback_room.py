# SPDX-License-Identifier: GPL-3.0-or-later
"""A room of OpenSSH servers on the loopback address, one per computer, each
with its own host key, lesson folder and key login, and an ssh client set up
for them (its own key, known hosts and config, reached through ssh and sftp
wrappers first on PATH, since ssh reads the config of the account, not of
$HOME). Run by root, the computers' account is a test account that cannot
log in with a password; otherwise it is the current user."""

import contextlib
import fcntl
import os
import pathlib
import pwd
import shutil
import socket
import subprocess
import time

SSHD = "/usr/sbin/sshd"
ROOM_ACCOUNT = "dulem-room"
SKIPPED = 77


def have_openssh():
    return os.path.exists(SSHD) and shutil.which("ssh") and shutil.which("ssh-keygen")


def keygen(path):
    subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", str(path)], check=True)


def room_account():
    """The account the computers log in: a password-less test account for
    root (created once, under a lock shared by tests that run together)."""
    if os.geteuid() != 0:
        return pwd.getpwuid(os.getuid()).pw_name
    with open("/tmp/dulem-room-account.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            pwd.getpwnam(ROOM_ACCOUNT)
        except KeyError:
            subprocess.run(["useradd", "--create-home", "--shell", "/bin/sh", "--password", "*",
                            ROOM_ACCOUNT], check=True)
    # Privilege separation of a root sshd needs its empty folder.
    os.makedirs("/run/sshd", mode=0o755, exist_ok=True)
    return ROOM_ACCOUNT


class LoopbackRoom:
    def __init__(self, root, first_port, count, drop_ins=None):
        """drop_ins: a folder of sshd_config.d files that every server
        includes, in place of the test's own authorized keys."""
        self.drop_ins = drop_ins
        self.root = pathlib.Path(root)
        self.root.mkdir(mode=0o755, exist_ok=True)
        self.first_port = first_port
        self.count = count
        self.account = room_account()
        self.processes = {}
        self.client = self.root / "client"
        self.bin = self.root / "bin"
        for folder in (self.client, self.bin):
            folder.mkdir()
        keygen(self.client / "id_ed25519")
        shutil.copy(self.client / "id_ed25519.pub", self.client / "authorized_keys")
        (self.client / "authorized_keys").chmod(0o644)
        self.write_client_config()
        known = []
        for i in range(count):
            computer = self.computer(i)
            computer.mkdir()
            keygen(computer / "host_key")
            known.append(f"[127.0.0.1]:{self.port(i)} " + (computer / "host_key.pub").read_text())
            self.write_server_config(i)
            self.lesson(i).mkdir()
            self.give(self.lesson(i))
        (self.client / "known_hosts").write_text("".join(known))

    def name(self, i):
        return f"pc{i + 1:02d}"

    def port(self, i):
        return self.first_port + i

    def computer(self, i):
        return self.root / self.name(i)

    def lesson(self, i):
        return self.computer(i) / "Дулем"

    def give(self, path):
        """Makes a path the computers' account's own."""
        account = pwd.getpwnam(self.account)
        os.chown(path, account.pw_uid, account.pw_gid, follow_symlinks=False)

    def room_line(self, i):
        return f"{self.name(i)}  {self.account}@127.0.0.1:{self.port(i)}  {self.lesson(i)}\n"

    def write_client_config(self):
        config = self.client / "ssh_config"
        config.write_text(
            f"Host *\n  IdentityFile {self.client}/id_ed25519\n  IdentitiesOnly yes\n"
            f"  IdentityAgent none\n  UserKnownHostsFile {self.client}/known_hosts\n"
            "  GlobalKnownHostsFile /dev/null\n  LogLevel ERROR\n")
        for program in ("ssh", "sftp"):
            wrapper = self.bin / program
            wrapper.write_text(f'#!/bin/sh\nexec /usr/bin/{program} -F "{config}" "$@"\n')
            wrapper.chmod(0o755)

    def write_server_config(self, i):
        computer = self.computer(i)
        keys = (f"Include {self.drop_ins}/*.conf\n" if self.drop_ins
                else f"AuthorizedKeysFile {self.client}/authorized_keys\n")
        (computer / "sshd_config").write_text(
            keys + f"ListenAddress 127.0.0.1:{self.port(i)}\nHostKey {computer}/host_key\n"
            f"PidFile {computer}/sshd.pid\n"
            f"AllowUsers {self.account}\nStrictModes no\nUsePAM no\n"
            "PasswordAuthentication no\nKbdInteractiveAuthentication no\n"
            "PubkeyAuthentication yes\nSubsystem sftp internal-sftp\nMaxStartups 100\n"
            "PrintMotd no\nPrintLastLog no\nUseDNS no\nLogLevel ERROR\n")

    def start(self, i):
        config = self.computer(i) / "sshd_config"
        self.processes[i] = subprocess.Popen([SSHD, "-D", "-e", "-f", str(config)],
                                             stdin=subprocess.DEVNULL,
                                             stdout=subprocess.DEVNULL,
                                             stderr=open(self.computer(i) / "sshd.log", "ab"))

    def start_all(self, skip=()):
        for i in range(self.count):
            if i not in skip:
                self.start(i)
        for i in self.processes:
            self.wait_listening(i)

    def wait_listening(self, i, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            with contextlib.suppress(OSError), socket.create_connection(
                    ("127.0.0.1", self.port(i)), timeout=1):
                return
            if self.processes[i].poll() is not None:
                raise RuntimeError(f"sshd of {self.name(i)} ended: "
                                   + (self.computer(i) / "sshd.log").read_text())
            time.sleep(0.05)
        raise RuntimeError(f"sshd of {self.name(i)} does not listen")

    def change_host_key(self, i):
        """The computer gets a new host key after the teacher knew its old one."""
        for suffix in ("", ".pub"):
            (self.computer(i) / f"host_key{suffix}").unlink()
        keygen(self.computer(i) / "host_key")

    def forget_host_key(self, i):
        """The teacher has never reached this computer."""
        known = self.client / "known_hosts"
        known.write_text("".join(line for line in known.read_text().splitlines(keepends=True)
                                 if not line.startswith(f"[127.0.0.1]:{self.port(i)} ")))

    def env(self, home):
        return dict(os.environ, HOME=str(home), PATH=f"{self.bin}:{os.environ['PATH']}",
                    LANG="C.UTF-8")

    def restart_all(self):
        self.stop()
        self.processes = {}
        self.start_all()

    def stop(self):
        for process in self.processes.values():
            process.terminate()
        for process in self.processes.values():
            with contextlib.suppress(subprocess.TimeoutExpired):
                process.wait(timeout=10)
            if process.poll() is None:
                process.kill()
