/*
 * Tests the face list that EnumerateFaces builds, the fonts CreateWindowFont makes from a record
 * window's words, and the face pictures and their release. The WindowFont fixture makes a record
 * window, turns pictures off, enumerates the faces and sets a 10-point normal weight. The globals
 * the tests change are held in Keep members. FacePictures enumerates with and without bWysiwyg,
 * and its TearDown rebuilds a list without pictures so later tests find the same state. The last
 * tests cover MakeFacePicture on empty and long names, and MiddleEllipsis with a measure of one
 * pixel per character.
 */
#include <gtest/gtest.h>
#include <cctype>
#include <cstring>
#include <string>
#include "fixtures.h"
#include "keep.h"
#include "pictures/faces.h"
#include "pictures/textpicture.h"
#include "platform/scopeddc.h"
#include "recordwindow.h"
#include "shell/record.h"
#include "shell/shell.h"

namespace {

// Returns an empty string when FaceAt gives null, so an out-of-range position compares as no name
// instead of being dereferenced.
std::string NameAt(int position) {
    const FaceRecord* face = FaceAt(position);
    return face ? face->enumLogFont.elfLogFont.lfFaceName : std::string();
}

// The LOGFONT a created font was made from.
LOGFONTA LogFontOf(HFONT font) {
    // The check fails the test unless GetObjectA copied a whole LOGFONTA, which happens only for a
    // font handle; the zeroed struct is returned either way.
    LOGFONTA logFont{};
    EXPECT_EQ(GetObjectA(font, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
    return logFont;
}

// A record window, destroyed at the end of the test, and the faces of this
// machine built without pictures (the pictures have tests of their own).
class WindowFont : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = MakeRecordWindow("C:\\ ");
        ASSERT_NE(window_, nullptr);
        // Pictures stay off here, so no FaceRecord gets a bitmap; the FacePictures tests cover the
        // pictures.
        bWysiwyg = false;
        EnumerateFaces(window_);
        // The tests use positions 0, 1, the middle and the last, so a list of only one or two
        // faces could not tell them apart.
        ASSERT_GT(FaceCount(), 2) << "the test prefix has fonts installed";
        SetRecordWord(window_, FontSize, 10);
        SetRecordWord(window_, FontWeight, FW_NORMAL);
    }
    void TearDown() override {
        // Guarded because SetUp can stop at its assert before any window exists.
        if (window_) DestroyWindow(window_);
    }

    // Makes a first font for the window and reads back what it asked for.
    LOGFONTA FirstFont() {
        // A null old font asks for a first font; only its LOGFONT is checked, so the handle is
        // deleted at once.
        HFONT font = CreateWindowFont(nullptr, window_);
        EXPECT_NE(font, nullptr);
        LOGFONTA logFont = LogFontOf(font);
        DeleteObject(font);
        return logFont;
    }

    Keep<bool> keptWysiwyg_{bWysiwyg};
    Keep<char[40]> keptDefault_{szDefaultFace};
    Keep<UINT> keptMessage_{uFontChangedMsg};
    HWND window_ = nullptr;
};

TEST_F(WindowFont, FaceListHoldsEachFamilyOnceInByteOrder) {
    // Strictly ascending: a family the system delivers once per character
    // set is listed once.
    for (int i = 1; i < FaceCount(); ++i)
        EXPECT_LT(std::strcmp(NameAt(i - 1).c_str(), NameAt(i).c_str()), 0) << NameAt(i - 1) << " / " << NameAt(i);
    // Byte order differs from the alphabet where case differs: "MS Sans
    // Serif" before "Marlett". Make sure such a pair is there to be ordered.
    bool caseDecides = false;
    // lstrcmpiA ignores case, so a neighbouring pair that is ascending by bytes but descending
    // without case shows that byte order decides; "MS" sorts before "Ma" because 'S' is 0x53 and
    // 'a' is 0x61.
    for (int i = 1; i < FaceCount(); ++i)
        caseDecides |= lstrcmpiA(NameAt(i - 1).c_str(), NameAt(i).c_str()) > 0;
    EXPECT_TRUE(caseDecides) << "no two faces whose order depends on letter case";
    // Positions outside 0 to FaceCount()-1 give null, at both ends of the range.
    EXPECT_EQ(FaceAt(-1), nullptr);
    EXPECT_EQ(FaceAt(FaceCount()), nullptr);
}

TEST_F(WindowFont, FindFaceWantsTheExactName) {
    // A middle face is used; the assert below needs its name to hold an upper-case letter.
    const int position = FaceCount() / 2;
    const std::string name = NameAt(position);
    EXPECT_EQ(NameAt(FindFace(name.c_str())), name);

    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An all-lower-case name would make the case check below prove nothing, so the test stops.
    ASSERT_NE(lower, name);
    EXPECT_EQ(FindFace(lower.c_str()), -1);
    EXPECT_EQ(FindFace((name + " ").c_str()), -1);
    EXPECT_EQ(FindFace(name.substr(0, name.size() - 1).c_str()), -1);
    // A name longer than any face name must not match on its first characters.
    EXPECT_EQ(FindFace((name + std::string(60, 'x')).c_str()), -1);
    EXPECT_EQ(FindFace(""), -1);
    EXPECT_EQ(FindFace(nullptr), -1);
}

TEST_F(WindowFont, PointSizeBecomesANegativeCharacterHeight) {
    {
        WindowDC dcCheck(window_);
        // The expected heights hold only at 96 dots per inch, so the test stops on any other
        // display.
        ASSERT_EQ(GetDeviceCaps(dcCheck.get(), LOGPIXELSY), 96) << "the test display";
    }
    const struct {
        int points;
        LONG height;
    } cases[] = {{10, -13}, {8, -11}, {12, -16}, {9, -12}, {24, -32}};
    for (const auto& c : cases) {
        SetRecordWord(window_, FontSize, c.points);
        EXPECT_EQ(FirstFont().lfHeight, c.height) << c.points << " points";
    }
}

TEST_F(WindowFont, StyleFieldsOfTheRecordReachTheFont) {
    // Face index words start at 100, so 101 names the face at position 1.
    SetRecordWord(window_, FaceIndex, 100 + 1);
    SetRecordWord(window_, FontWeight, FW_BOLD);
    SetRecordWord(window_, FontItalic, 1);
    SetRecordWord(window_, FontUnderline, 1);
    SetRecordWord(window_, FontStrikeout, 1);
    LOGFONTA logFont = FirstFont();
    EXPECT_STREQ(logFont.lfFaceName, NameAt(1).c_str());
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    EXPECT_TRUE(logFont.lfItalic);
    EXPECT_TRUE(logFont.lfUnderline);
    EXPECT_TRUE(logFont.lfStrikeOut);
    // Width 0 leaves the font mapper to pick a width that matches the height.
    EXPECT_EQ(logFont.lfWidth, 0);
}

TEST_F(WindowFont, FaceIndexNamingNoFaceFallsBackWithoutReadingTheList) {
    const int count = FaceCount();
    const std::string last = NameAt(count - 1);
    // Valid indexes run from 100 to 100+count-1; 0, 99, negatives, 100+count and above, and a
    // value past 32 bits all fall back.
    const struct {
        RecordWord faceIndex;
        const char* defaultFace;
        std::string face;
    } cases[] = {
        {100, "", NameAt(0)},
        {100 + count - 1, "", last},
        // Out of range: the default face when it is installed...
        {0, last.c_str(), last},
        {99, last.c_str(), last},
        {100 + count, last.c_str(), last},
        {100 + count + 1000, last.c_str(), last},
        {-1, last.c_str(), last},
        // ...else the default face by name, for the font mapper to match...
        {0, "No Such Face", "No Such Face"},
        {100 + count, "No Such Face", "No Such Face"},
        {LONG_PTR(1) << 40, "No Such Face", "No Such Face"},
        // ...and without a default face the first face.
        {0, "", NameAt(0)},
        {100 + count, "", NameAt(0)},
    };
    for (const auto& c : cases) {
        // lstrcpynA truncates to the buffer and always ends with a terminator, so any default face
        // fits the field.
        lstrcpynA(szDefaultFace, c.defaultFace, sizeof szDefaultFace);
        SetRecordWord(window_, FaceIndex, c.faceIndex);
        EXPECT_EQ(std::string(FirstFont().lfFaceName), c.face) << c.faceIndex << " " << c.defaultFace;
    }
}

TEST_F(WindowFont, WithoutAFaceListTheFontIsArial) {
    // With the list released the window still gets a font, named Arial; the list is enumerated
    // again so the process keeps its faces.
    ReleaseFaceList();
    SetRecordWord(window_, FaceIndex, 100);
    EXPECT_STREQ(FirstFont().lfFaceName, "Arial");
    EnumerateFaces(window_);
}

TEST_F(WindowFont, OnlyAReplacedFontAnnouncesTheChange) {
    // The message is registered by name so that PeekMessageA can filter for it alone.
    uFontChangedMsg = RegisterWindowMessageA("TARN_FONTCHANGED");
    MSG msg;
    // Draining what is already queued makes the counts below start at zero.
    while (PeekMessageA(&msg, window_, uFontChangedMsg, uFontChangedMsg, PM_REMOVE)) {
    }
    auto announcements = [&] {
        int posted = 0;
        while (PeekMessageA(&msg, window_, uFontChangedMsg, uFontChangedMsg, PM_REMOVE)) ++posted;
        return posted;
    };

    HFONT first = CreateWindowFont(nullptr, window_);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(announcements(), 0) << "a window's first font must not make it scan twice";

    // Replacing a font posts exactly one announcement; GetObjectType returning 0 shows the old
    // handle is no longer a valid object.
    HFONT second = CreateWindowFont(first, window_);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(announcements(), 1);
    EXPECT_EQ(GetObjectType(first), 0u) << "the replaced font is deleted";
    DeleteObject(second);
}

// --- The face list's pictures and its release ---

class FacePictures : public ::testing::Test {
protected:
    void TearDown() override {
        bWysiwyg = false;
        EnumerateFaces(nullptr);  // leave a list without pictures behind
    }
    Keep<bool> keptWysiwyg_{bWysiwyg};
};

TEST_F(FacePictures, WithoutWysiwygNoFaceHasAPicture) {
    bWysiwyg = false;
    EnumerateFaces(nullptr);
    ASSERT_GT(FaceCount(), 0);
    for (int i = 0; i < FaceCount(); ++i) EXPECT_EQ(FaceAt(i)->hbitfont, nullptr) << NameAt(i);
}

// The width of `name` in a font of that face at the display's cell height.
SIZE NameExtentInItsFace(const char* name) {
    // An information context on the display is enough to measure text without drawing it.
    HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    TEXTMETRICA display{};
    GetTextMetricsA(ic, &display);
    LOGFONTA logFont{};
    // The display's cell height is used so the measure matches a picture made at that height.
    logFont.lfHeight = display.tmHeight;
    lstrcpynA(logFont.lfFaceName, name, LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&logFont);
    HGDIOBJ previous = SelectObject(ic, font);
    SIZE extent{};
    GetTextExtentPoint32A(ic, name, lstrlenA(name), &extent);
    // The previous font is selected back first, so the font is not deleted while still selected.
    SelectObject(ic, previous);
    DeleteObject(font);
    DeleteDC(ic);
    return extent;
}

TEST_F(FacePictures, WithWysiwygEachFaceShowsItsNameInItsFace) {
    bWysiwyg = true;
    EnumerateFaces(nullptr);
    ASSERT_GT(FaceCount(), 0);
    for (int i = 0; i < FaceCount(); ++i) {
        const FaceRecord* face = FaceAt(i);
        ASSERT_NE(face->hbitfont, nullptr) << NameAt(i);
        SIZE picture = BitmapExtent(face->hbitfont);
        SIZE expected = NameExtentInItsFace(face->enumLogFont.elfLogFont.lfFaceName);
        EXPECT_EQ(picture.cx, expected.cx) << NameAt(i);
        EXPECT_EQ(picture.cy, expected.cy) << NameAt(i);
    }
    // Black writing on white.
    HBITMAP picture = FaceAt(0)->hbitfont;
    SIZE extent = BitmapExtent(picture);
    PixelReader pixels(picture);
    int black = 0, white = 0;
    // Counting every pixel checks that the picture holds only pure black and pure white, with more
    // background than writing.
    for (int y = 0; y < extent.cy; ++y)
        for (int x = 0; x < extent.cx; ++x) {
            COLORREF colour = pixels.at(x, y);
            black += colour == RGB(0, 0, 0);
            white += colour == RGB(255, 255, 255);
        }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, black);
    EXPECT_EQ(black + white, extent.cx * extent.cy);
}

TEST_F(FacePictures, ReleaseDeletesPicturesAndReportsWhatItCannot) {
    bWysiwyg = true;
    EnumerateFaces(nullptr);
    ASSERT_GT(FaceCount(), 1);
    // The second picture's handle is saved to show afterwards that release deleted it.
    HBITMAP kept = FaceAt(1)->hbitfont;
    // Someone else deleted the first picture: its release fails and is told.
    const FaceRecord* first = FaceAt(0);
    const std::string firstName = first->enumLogFont.elfLogFont.lfFaceName;
    char handle[32];
    // The handle is formatted in hex, as the release message prints it, before it is deleted.
    wsprintfA(handle, "%X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(first->hbitfont)));
    // Deleting the picture here makes the release's own DeleteObject on it fail.
    ASSERT_TRUE(DeleteObject(first->hbitfont));

    // The catcher answers each box that the release raises and records its caption and text.
    MessageBoxCatcher boxes;
    ReleaseFaceList();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, firstName + " lpFaces->hbitfont = " + handle);
    EXPECT_EQ(boxes.boxes()[0].caption, "WINMAIN hbitfont delete object Failed");
    EXPECT_EQ(GetObjectType(kept), 0u) << "the other pictures are deleted";
    EXPECT_EQ(FaceCount(), 0);

    // Releasing a list that is already empty raises one more box.
    ReleaseFaceList();
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].text, "no font face to unload? - were unloaded");
}

TEST(FacePicture, NothingToDrawGivesNoPicture) {
    EXPECT_EQ(MakeFacePicture(nullptr), nullptr);
    EXPECT_EQ(MakeFacePicture(""), nullptr);
    // A name longer than a face name is drawn whole, in the face its start names.
    std::string longName(80, 'W');
    HBITMAP picture = MakeFacePicture(longName.c_str());
    ASSERT_NE(picture, nullptr);
    HBITMAP shortPicture = MakeFacePicture("WWWW");
    ASSERT_NE(shortPicture, nullptr);
    // The long picture being wider shows that all 80 characters were drawn, not only a face name's
    // worth.
    EXPECT_GT(BitmapExtent(picture).cx, BitmapExtent(shortPicture).cx);
    DeleteObject(picture);
    DeleteObject(shortPicture);
}

// A one-character-per-pixel measure makes the cuts easy to read.
TEST(MiddleEllipsis, KeepsTheStartAndTheEndOfWhatDoesNotFit) {
    // Width is counted as length, so every width below reads as a number of characters.
    const auto count = [](const std::string& s) { return static_cast<int>(s.size()); };
    const struct {
        const char* text;
        int width;
        const char* shown;
    } cases[] = {
        {"c:\\short.txt", 40, "c:\\short.txt"},
        {"c:\\short.txt", 12, "c:\\short.txt"},  // exactly as wide: whole
        {"c:\\deep\\deeper\\deepest\\file.txt", 17, "c:\\deep...ile.txt"},
        {"abcdefghij", 8, "abc...ij"},
        {"abcdefghij", 3, "..."},
        {"abcdefghij", 1, "..."},  // nothing narrower can be shown
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // With width 8 "abcdefghij" keeps three characters from the start and two from the end
        // around the dots, 3+3+2 = 8; the path at 17 keeps seven characters at each end, "c:\deep"
        // and "ile.txt".
        const std::string shown = MiddleEllipsis(c.text, c.width, count);
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace

