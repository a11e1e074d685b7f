// Test entry point: the program-wide objects that window tests rely on.
#include <gtest/gtest.h>
#include "faketrash.h"
#include "fileops/trash.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    hInst = GetModuleHandleA(nullptr);
    hWaitCursor = LoadCursor(nullptr, IDC_WAIT);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // No test may fill the Trash of whoever runs the tests.
    lpfnShellFileOperation = FakeTrash::Operation;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
