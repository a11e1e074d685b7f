// Volume labels in titles: only the dot that DOS puts into a long label is
// taken out again; the label's own dots stay.
#include <gtest/gtest.h>
#include <utility>
#include "platform/dos.h"
#include "shell/title.h"
#include "testdrive.h"

namespace {

TEST(JoinDosLabel, RemovesOnlyTheDotAfterTheEighthCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"DISK", "DISK"},
        {"V1.2", "V1.2"},
        {"DATA.X", "DATA.X"},
        {"ABCDEFGH", "ABCDEFGH"},
        {"VERYLONG.LBL", "VERYLONGLBL"},
        {"ABCDEFGH.I", "ABCDEFGHI"},
        {"MY.DISK..NAM", "MY.DISK.NAM"},
        {"ABCDEFGH..", "ABCDEFGH."},
        {"V1.2.3.4.5.6", "V1.2.3.45.6"},
    };
    for (const auto& c : cases) {
        char out[16];
        JoinDosLabel(c.first, out, sizeof out);
        EXPECT_STREQ(out, c.second) << c.first;
    }
    char out[4] = "xyz";
    JoinDosLabel(nullptr, out, sizeof out);
    EXPECT_STREQ(out, "");
    JoinDosLabel("VERYLONG.LBL", out, sizeof out);  // cut to the buffer, never past it
    EXPECT_STREQ(out, "VER");
}

// Whatever DosFormatLabel makes of a label, the join gives back the label as
// DOS keeps it: upper case, eleven characters, no trailing blanks.
TEST(JoinDosLabel, UndoesWhatTheSearchDidToTheLabel) {
    const std::pair<const char*, const char*> labels[] = {
        {"V1.2", "V1.2"},           {"MY.DISK.NAME", "MY.DISK.NAM"}, {"verylonglbl", "VERYLONGLBL"},
        {"ABCDEFGH.", "ABCDEFGH."}, {"12345678.AB", "12345678.AB"},  {"A.B", "A.B"},
        {"MY DISK 1", "MY DISK 1"}, {"........", "........"},        {"..........", ".........."},
    };
    for (const auto& l : labels) {
        char formatted[13], joined[16];
        DosFormatLabel(l.first, formatted);
        JoinDosLabel(formatted, joined, sizeof joined);
        EXPECT_STREQ(joined, l.second) << l.first;
    }
}

TEST(VolumeLabelText, ReadsTheLabelOfTheMomentAsTitlesShowIt) {
    char text[16];
    VolumeLabelText('C', text, sizeof text);
    EXPECT_STREQ(text, "");  // the prefix's C: has no label
    VolumeLabelText('\0', text, sizeof text);
    EXPECT_STREQ(text, "");

    if (!TestDrivePresent()) GTEST_SKIP() << "no test drive";
    const std::pair<const char*, const char*> cases[] = {
        {"TESTVOLUME1", "TESTVOLUME1"}, {"V1.2", "V1.2"}, {"MY.DISK.NAME", "MY.DISK.NAM"}, {"", ""},
    };
    for (const auto& c : cases) {
        SetTestDriveLabel(c.first);
        VolumeLabelText('T', text, sizeof text);
        EXPECT_STREQ(text, c.second) << c.first;
    }
    SetTestDriveLabel(kTestDriveLabel);
}

}  // namespace
