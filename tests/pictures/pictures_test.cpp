// Pictures of icons at the three sizes, and the built-in icons' pictures.
#include <gtest/gtest.h>
#include "fixtures.h"
#include "pictures/icons.h"
#include "shell/shell.h"
#include <set>

namespace {

// Colours compared against what GetPixel reads back.
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);
const PictureSize kSizes[] = {PICTURE_NORMAL, PICTURE_SMALL, PICTURE_LARGE};

// PictureExtent reads cxIcon and cyIcon directly, so each case sets them. Small is two thirds with
// the fraction dropped: 32→21, 20→13, 16→10. Large is double: 16 by 20 gives 32 by 40.
TEST(PictureExtent, FollowsTheSystemIconSize) {
    const struct {
        int cx, cy;
        SIZE normal, small, large;
    } cases[] = {
        {32, 32, {32, 32}, {21, 21}, {64, 64}},
        {48, 48, {48, 48}, {32, 32}, {96, 96}},
        {16, 20, {16, 20}, {10, 13}, {32, 40}},
    };
    for (const auto& c : cases) {
        cxIcon = c.cx;
        cyIcon = c.cy;
        const SIZE got[] = {PictureExtent(PICTURE_NORMAL), PictureExtent(PICTURE_SMALL), PictureExtent(PICTURE_LARGE)};
        const SIZE want[] = {c.normal, c.small, c.large};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(got[i].cx, want[i].cx) << c.cx << "x" << c.cy << " size " << i;
            EXPECT_EQ(got[i].cy, want[i].cy) << c.cx << "x" << c.cy << " size " << i;
        }
    }
    // Resets the globals so no other test inherits this test's sizes.
    cxIcon = cyIcon = 0;
}

class IconBitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        cxIcon = GetSystemMetrics(SM_CXICON);
        cyIcon = GetSystemMetrics(SM_CYICON);
        // The expected extents and pixel positions below are worked out for 32 by 32 icons, so any
        // other metric stops the test.
        ASSERT_EQ(cxIcon, 32) << "these cases are drawn for 32 x 32 icons";
        ASSERT_EQ(cyIcon, 32);
    }
    void TearDown() override { cxIcon = cyIcon = 0; }
};

TEST_F(IconBitmapTest, MakesPicturesOfTheThreeSizesInTheDisplayFormat) {
    // A fully opaque, solid red icon.
    HICON icon = MakeIcon([](int, int) { return IconPixel{false, kRed}; });
    // The display's bits per pixel, which every picture must match.
    HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    int bits = GetDeviceCaps(ic, BITSPIXEL);
    DeleteDC(ic);
    // Square extents for a 32 by 32 icon, indexed by the size value itself: normal 32, small 21,
    // large 64.
    const int want[] = {32, 21, 64};
    for (PictureSize size : kSizes) {
        HBITMAP picture = MakeIconBitmap(size, icon);
        ASSERT_TRUE(picture) << size;
        BITMAP bm{};
        GetObjectA(picture, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, want[size]) << size;
        EXPECT_EQ(bm.bmHeight, want[size]) << size;
        EXPECT_EQ(bm.bmBitsPixel, bits) << size;
        EXPECT_TRUE(DeleteObject(picture)) << "the caller owns the picture";
    }
    DestroyIcon(icon);
}

TEST_F(IconBitmapTest, TransparentPartsAreWhiteAtEverySize) {
    // Left half see-through, right half red.
    HICON icon = MakeIcon([](int x, int) { return x < 16 ? IconPixel{true, 0} : IconPixel{false, kRed}; });
    for (PictureSize size : kSizes) {
        HBITMAP picture = MakeIconBitmap(size, icon);
        SIZE extent = BitmapExtent(picture);
        {
            PixelReader pixels(picture);
            for (int y = 0; y < extent.cy; ++y) {
                // A quarter and three quarters of the width fall inside each half at every scale.
                // Small (21 wide) samples x 5 and 15; large (64 wide) samples x 16 and 48.
                EXPECT_EQ(pixels.at(extent.cx / 4, y), kWhite) << "size " << size << " row " << y;
                EXPECT_EQ(pixels.at(3 * extent.cx / 4, y), kRed) << "size " << size << " row " << y;
                // Column 0 lies at the edge of the see-through half.
                EXPECT_EQ(pixels.at(0, y), kWhite) << "size " << size << " row " << y;
            }
        }
        DeleteObject(picture);
    }
    DestroyIcon(icon);
}

TEST_F(IconBitmapTest, NormalPictureIsTheIconOnWhitePixelForPixel) {
    // About one point in five is see-through. The colours vary with position and stay within a
    // byte, because 31 × 8 = 248.
    auto pattern = [](int x, int y) {
        if ((x * 7 + y * 3) % 5 == 0) return IconPixel{true, 0};
        return IconPixel{false, RGB(x * 8, y * 8, (x ^ y) * 8)};
    };
    HICON icon = MakeIcon(pattern);
    HBITMAP picture = MakeIconBitmap(PICTURE_NORMAL, icon);
    {
        PixelReader pixels(picture);
        int wrong = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                IconPixel p = pattern(x, y);
                COLORREF want = p.transparent ? kWhite : p.colour;
                // Every mismatch is counted, but only the first four are reported, which keeps the
                // output short.
                if (pixels.at(x, y) != want && ++wrong < 5)
                    ADD_FAILURE() << "(" << x << "," << y << ") is " << std::hex << pixels.at(x, y) << " not " << want;
            }
        EXPECT_EQ(wrong, 0);
    }
    DeleteObject(picture);
    DestroyIcon(icon);
}

// Shrinking ANDs the columns it drops into those it keeps, so a one-pixel
// dark line survives wherever it lies.
TEST_F(IconBitmapTest, ThinDarkLinesSurviveTheSmallPicture) {
    // Each of the 32 columns in turn is the single black line on white.
    for (int column = 0; column < 32; ++column) {
        HICON icon = MakeIcon([column](int x, int) { return IconPixel{false, x == column ? kBlack : kWhite}; });
        HBITMAP picture = MakeIconBitmap(PICTURE_SMALL, icon);
        bool found = false;
        {
            PixelReader pixels(picture);
            // Row 10 lies inside the 21-row small picture. Any black pixel along it counts,
            // wherever the shrinking moved the line.
            for (int x = 0; x < 21 && !found; ++x) found = pixels.at(x, 10) == kBlack;
        }
        EXPECT_TRUE(found) << "column " << column << " was lost";
        DeleteObject(picture);
        DestroyIcon(icon);
    }
}

TEST_F(IconBitmapTest, NoIconGivesABlankWhitePicture) {
    // Even without an icon a picture is made, at the large extent of 64 by 64.
    HBITMAP picture = MakeIconBitmap(PICTURE_LARGE, nullptr);
    ASSERT_TRUE(picture);
    {
        PixelReader pixels(picture);
        EXPECT_EQ(pixels.at(0, 0), kWhite);
        // The last pixel of the 64 by 64 picture.
        EXPECT_EQ(pixels.at(63, 63), kWhite);
    }
    DeleteObject(picture);
}

// Six icons at three sizes each must give 18 distinct pictures, none of them shared.
TEST_F(IconBitmapTest, BuiltinIconsGetEighteenPicturesReleasedAtShutdown) {
    LoadBuiltinIcons();
    MakeBuiltinPictures();
    std::set<HICON> icons;
    std::set<HBITMAP> pictures;
    const int want[] = {32, 21, 64};
    for (int i = 0; i < BUILTIN_ICONS; ++i) {
        EXPECT_TRUE(hBuiltinIcon[i]) << "icon " << i;
        icons.insert(hBuiltinIcon[i]);
        for (PictureSize size : kSizes) {
            HBITMAP picture = hBuiltinBitmap[size][i];
            pictures.insert(picture);
            EXPECT_EQ(BitmapExtent(picture).cx, want[size]) << "icon " << i << " size " << size;
            EXPECT_EQ(BitmapExtent(picture).cy, want[size]) << "icon " << i << " size " << size;
        }
    }
    EXPECT_EQ(icons.size(), 6u);
    EXPECT_EQ(pictures.size(), 18u);
    // The built-in normal picture is the icon drawn on white.
    {
        // The reference is drawn the way the normal picture is expected to be: white first, then
        // the icon at full size.
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP reference = CreateCompatibleBitmap(screen, 32, 32);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, reference);
        PatBlt(dc, 0, 0, 32, 32, WHITENESS);
        DrawIcon(dc, 0, 0, hBuiltinIcon[ICON_FOLDER]);
        PixelReader picture(hBuiltinBitmap[PICTURE_NORMAL][ICON_FOLDER]);
        int wrong = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) wrong += picture.at(x, y) != GetPixel(dc, x, y);
        EXPECT_EQ(wrong, 0);
        SelectObject(dc, old);
        DeleteObject(reference);
        DeleteDC(dc);
    }
    // The release must both clear every handle and delete the pictures themselves.
    ReleaseBuiltinIcons();
    for (int i = 0; i < BUILTIN_ICONS; ++i) {
        EXPECT_FALSE(hBuiltinIcon[i]);
        for (PictureSize size : kSizes) EXPECT_FALSE(hBuiltinBitmap[size][i]);
    }
    // GetObjectType returns 0 for a deleted handle, so every picture collected earlier must now be
    // gone.
    for (HBITMAP picture : pictures) EXPECT_EQ(GetObjectType(picture), 0u) << "picture still alive";
}

}  // namespace
