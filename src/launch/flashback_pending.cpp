// FlashBack is not built yet: the list exists but stays empty and is not
// written to disk, so an existing TaRnFLSH.ini is left as it is.
#include "launch/flashback.h"

namespace {
bool runFilesCreated = false;
}

void CreateRunFiles() { runFilesCreated = true; }
void LoadRunFiles() {}
void SaveRunFiles() {}
void RecordRun(const char*, int) {}

void ReleaseRunFiles() {
    if (!runFilesCreated) {
        MessageBoxA(nullptr, "no runfile bitmaps to unload? - were unloaded", nullptr, MB_OK);
        return;
    }
    runFilesCreated = false;
}

int RunFileCount() { return 0; }
const RunFileRecord* RunFileAt(int) { return nullptr; }
