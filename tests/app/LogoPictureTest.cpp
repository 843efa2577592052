/*
 * Tests the start-up logo window and the picture behind it. PicturePathOf gives the picture's path
 * from the executable's path, and the shipped JPEG must decode to the expected size and colour.
 * Without a picture the window reports that it has none. With one it takes the picture's size, has
 * no frame, and closes either on its timer or at once on a click. These close tests run the
 * window's real modal loop, guarded by a timer that fails the test instead of hanging it.
 */
#include "app/AppFixture.h"

#include "app/AppFiles.h"
#include "app/LogoPicture.h"
#include "platform/ui/JpegPicture.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

class LogoPictureTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The real modal loop: the window must close itself.
        SetModalRunner({});
    }
    // Runs the window's own loop. One still open after a long while is
    // closed as a failure, so that a window that never closes can't hang the run.
    static void ShowUntilClosed(TLogoPictureForm& logo) {
        QTimer net;
        net.setSingleShot(true);
        // The window is the connection's context, so the slot is dropped if the window goes first.
        // close() ends the modal loop, so ShowModal returns even after a failure.
        QObject::connect(&net, &QTimer::timeout, &logo, [&logo] {
            ADD_FAILURE() << "the window did not close";
            logo.close();
        });
        net.start(testing_support::kEventWaitMs);
        logo.ShowModal();
    }
};

}  // namespace

// The extension is replaced whatever its case. A dot in a folder name is not taken as an
// extension, and a name without a folder keeps none.
TEST(AppFiles, PictureNameFollowsTheExecutable) {
    EXPECT_EQ(PicturePathOf("/opt/v/Valdorine"), "/opt/v/Valdorine.jpg");
    EXPECT_EQ(PicturePathOf("/opt/v/VALDORINE.EXE"), "/opt/v/VALDORINE.jpg");
    EXPECT_EQ(PicturePathOf("/opt/v.d/Valdorine"), "/opt/v.d/Valdorine.jpg");
    EXPECT_EQ(PicturePathOf("Valdorine.bin"), "Valdorine.jpg");
}

TEST(ShippedPicture, DecodesTo565By335) {
    // The picture is read from the source tree.
    const QImage picture = LoadJpegPicture(std::filesystem::path(SOURCE_ROOT) / "src/app/pictures/Valdorine.jpg");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(565, 335));
    // Top left: the pale green of the sky, as drawn.
    const QColor corner = picture.pixelColor(10, 10);
    // A tolerance of 12 per channel absorbs differences between JPEG decoders.
    EXPECT_NEAR(corner.red(), 235, 12);
    EXPECT_NEAR(corner.green(), 243, 12);
    EXPECT_NEAR(corner.blue(), 227, 12);
}

TEST_F(LogoPictureTest, WithoutPictureTheWindowIsSkipped) {
    TLogoPictureForm logo;
    EXPECT_FALSE(logo.HasPicture());
}

TEST_F(LogoPictureTest, TheWindowTakesThePicturesSize) {
    ShipPicture();
    TLogoPictureForm logo;
    ASSERT_TRUE(logo.HasPicture());
    EXPECT_EQ(logo.size(), QSize(565, 335));
    auto* image = logo.FindComponentAs<QLabel>(QStringLiteral("Image1"));
    EXPECT_EQ(image->size(), QSize(565, 335));
    EXPECT_EQ(image->pixmap().size(), QSize(565, 335));
    EXPECT_TRUE(logo.windowFlags() & Qt::FramelessWindowHint);
    // After construction the timer already runs, set to 3000 ms.
    EXPECT_EQ(logo.Timer1().interval(), 3000);
    EXPECT_TRUE(logo.Timer1().isActive());
    EXPECT_EQ(logo.Timer1().objectName(), QStringLiteral("Timer1"));
}

TEST_F(LogoPictureTest, TheTimerClosesTheWindow) {
    ShipPicture();
    // The 50 ms interval holds only while this hook is in scope.
    const testing_support::ScopedHook interval(SetLogoPictureInterval, 50);
    TLogoPictureForm logo;
    ShowUntilClosed(logo);
    EXPECT_FALSE(logo.isVisible());
}

TEST_F(LogoPictureTest, AClickClosesItAtOnce) {
    ShipPicture();
    // The timer can't be what closes it.
    const testing_support::ScopedHook interval(SetLogoPictureInterval, 10 * testing_support::kEventWaitMs);
    TLogoPictureForm logo;
    auto* image = logo.FindComponentAs<QLabel>(QStringLiteral("Image1"));
    // A zero-delay shot runs once ShowModal's loop is going. The click at 100,100 lies inside the
    // 565x335 image.
    QTimer::singleShot(0, image, [image] { QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(100, 100)); });
    ShowUntilClosed(logo);
    EXPECT_FALSE(logo.isVisible());
    // The click also stops the timer, not only the window.
    EXPECT_FALSE(logo.Timer1().isActive());
}
