#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo folder with the
# classroom configuration and starts the lesson there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
mkdir -p demo
if [ -x build/tools/dulem-config ] && [ -f content/config/classroom.toml ]; then
  build/tools/dulem-config write content/config/classroom.toml demo/KRAG4.DLM
fi
cd demo
exec ../scripts/with-display.sh ../build/app/dulem
