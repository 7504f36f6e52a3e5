// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_tool.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Runs the teacher's tool as its command line would, on files in a
// temporary folder, keeping what it printed.
class ToolFixture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    int run(const QStringList& args) {
        output = {};
        return config_tool::runTool(args, output);
    }

    config_tool::ToolOutput output;

  private:
    QTemporaryDir m_dir;
};
