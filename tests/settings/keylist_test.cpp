// Key lists read whole: the directories to reopen at start-up come from the
// keys of TaRnSTRT.ini, and a key that a buffer cut would name another
// directory.
#include <string>
#include <vector>
#include "ini_fixture.h"
#include "settings/placement.h"
#include "settings/settings.h"

namespace {

using namespace settings_test;

// A start-up file with `count` directory keys, written as the closing
// directory windows write it. Keys differ in length, so cuts fall anywhere.
class StartFile : public ScratchIni {
protected:
    std::vector<std::string> Write(size_t count) {
        file_ = dir_ + "\\TaRnSTRT.ini";
        std::string text = "[WindowInfo]\r\n";
        std::vector<std::string> keys;
        for (size_t i = 0; i < count; ++i) {
            std::string key = "C:\\DIR" + std::to_string(i) + "\\" + std::string(1 + i % 23, 'S');
            text += key + "=12 0 1 -1 -1 -1 -1 10 10 300 200 0 0\r\n";
            keys.push_back(key);
        }
        WriteText(file_, text.c_str());
        return keys;
    }
    void TearDown() override {
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, file_.c_str());
        ScratchIni::TearDown();
    }
    std::string file_;
};

// Opens nothing: notes what start-up asked for.
std::vector<std::string> opened;
HWND NoteOpening(HWND, const char* path) {
    opened.push_back(path);
    return nullptr;
}

TEST_F(StartFile, EveryKeyOfAnOverfullFileIsReopenedWhole) {
    std::vector<std::string> keys = Write(400);  // far more than 4,096 characters of keys
    size_t characters = 0;
    for (const std::string& k : keys) characters += k.size() + 1;
    ASSERT_GT(characters, 2 * 4096u);  // the list outgrows the first buffer twice
    opened.clear();
    ReopenStartWindows(file_.c_str(), NoteOpening);
    EXPECT_EQ(opened, keys);
}

TEST_F(StartFile, AKeyTheLimitCutsIsLeftOutAndNoOtherIs) {
    std::vector<std::string> keys = Write(40);
    for (size_t limit = 0; limit < 700; limit += 7) {
        std::vector<std::string> got = ReadSectionKeys("WindowInfo", file_.c_str(), limit);
        ASSERT_LE(got.size(), keys.size()) << "limit " << limit;
        // Whole keys from the start of the list, none cut short.
        EXPECT_EQ(got, std::vector<std::string>(keys.begin(), keys.begin() + got.size())) << "limit " << limit;
        size_t used = 1;
        for (const std::string& k : got) used += k.size() + 1;
        EXPECT_LE(used, limit < 3 ? 1 : limit) << "limit " << limit;
        // Every key that fits is kept, but for the last one, which may be cut.
        const size_t n = got.size();
        if (n < keys.size()) {
            size_t needed = used + keys[n].size() + 1 + (n + 1 < keys.size() ? keys[n + 1].size() + 1 : 0);
            EXPECT_GT(needed + 2, limit) << "limit " << limit << ": whole keys were left out";
        }
    }
    EXPECT_EQ(ReadSectionKeys("WindowInfo", file_.c_str(), 4096), keys);
}

TEST_F(StartFile, NoFileOrNoSectionGivesNoKeys) {
    Write(3);
    EXPECT_TRUE(ReadSectionKeys("Nothing", file_.c_str()).empty());
    EXPECT_TRUE(ReadSectionKeys("WindowInfo", (dir_ + "\\absent.ini").c_str()).empty());
    opened.clear();
    ReopenStartWindows((dir_ + "\\absent.ini").c_str(), NoteOpening);
    EXPECT_TRUE(opened.empty());
}

}  // namespace
