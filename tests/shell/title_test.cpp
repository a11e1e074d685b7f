// Volume labels in titles: only the dot that DOS puts into a long label is
// taken out again; the label's own dots stay. Every row of the label table
// is also written on the test drive and read back the way titles read it.
#include <gtest/gtest.h>
#include "platform/dos.h"
#include "shell/title.h"
#include "testdrive.h"

namespace {

TEST(Labels, FromTheDiskToTheTitle) {
    for (const LabelRow& row : kLabelRows) {
        SCOPED_TRACE(row.written);
        char searched[13], titled[16];
        DosFormatLabel(row.written, searched);
        EXPECT_STREQ(searched, row.searched);
        JoinDosLabel(searched, titled, sizeof titled);
        EXPECT_STREQ(titled, row.titled);
    }
}

TEST(Labels, TitlesReadTheLabelOfTheMoment) {
    char text[16];
    VolumeLabelText('C', text, sizeof text);
    EXPECT_STREQ(text, "");  // the prefix's C: has no label
    VolumeLabelText('\0', text, sizeof text);
    EXPECT_STREQ(text, "");

    if (!TestDrivePresent()) GTEST_SKIP() << "no test drive";
    for (const LabelRow& row : kLabelRows) {
        SetTestDriveLabel(row.written);
        VolumeLabelText('T', text, sizeof text);
        EXPECT_STREQ(text, row.titled) << row.written;
    }
    SetTestDriveLabel(kTestDriveLabel);
}

TEST(JoinDosLabel, NoLabelAndShortBuffers) {
    char out[4] = "xyz";
    JoinDosLabel(nullptr, out, sizeof out);
    EXPECT_STREQ(out, "");
    JoinDosLabel("VERYLONG.LBL", out, sizeof out);  // cut to the buffer, never past it
    EXPECT_STREQ(out, "VER");
}

}  // namespace
