/*
 * Checks for the test drive T: and rewrites its Wine label file.
 */
#include "testdrive.h"
#include <windows.h>
#include <fstream>

bool TestDrivePresent() { return GetDriveTypeA("T:\\") == DRIVE_FIXED; }

void SetTestDriveLabel(const std::string& label) {
    // Clears read-only or hidden so the file can be rewritten.
    SetFileAttributesA("T:\\.windows-label", FILE_ATTRIBUTE_NORMAL);
    std::ofstream("T:\\.windows-label", std::ios::trunc) << label << "\n";
}
