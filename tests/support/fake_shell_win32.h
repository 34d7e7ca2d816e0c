// The answers of the fake shell (tests/shell_fakes/) that the shell's tests
// link: a control file of this test's own, and the requests it logged.
#pragma once
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_files.h"

class FakeShell {
public:
    FakeShell() { SetEnvironmentVariableW(L"QUORIMO_FAKE_SHELL", folder.file("shell").wstring().c_str()); }
    ~FakeShell() { SetEnvironmentVariableW(L"QUORIMO_FAKE_SHELL", nullptr); }
    void answer(const std::string& lines) { EXPECT_TRUE(write_file_bytes(folder.file("shell"), lines)); }
    // The requests made since the last call.
    std::string take_requests() {
        FileBytes log = read_file_bytes(folder.file("shell.log"));
        std::filesystem::remove(folder.file("shell.log"));
        return log.bytes;
    }

private:
    TempFolder folder;
};
