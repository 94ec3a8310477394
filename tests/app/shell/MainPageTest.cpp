#include "app/shell/MainPage.h"

#include "app/persistence/ObjectXMLSerializer.h"
#include "app/shell/App.h"
#include "platform/testing/media/TestMediaPlayerElement.h"
#include "tests/app/shell/ShellFixture.h"

using namespace Lumaloop;
using namespace Platform::UI;
using Platform::Testing::TestMediaPlayer;
using Platform::Testing::TestMediaPlayerElement;

namespace {

std::string MediaDocument(double volume, bool muted)
{
    auto settings = std::make_shared<Model::MediaPlayerSettings>();
    settings->Volume = volume;
    settings->IsMuted = muted;
    return Common::ObjectXMLSerializer<Model::MediaPlayerSettings>::SerializeXml(settings);
}

class MainPageTest : public Testing::ShellFixture {
protected:
    MainPageTest()
    {
        services.deviceFamily.Set("Windows.Desktop");
        app = std::static_pointer_cast<App>(
            host.Start([](const ApplicationInitializationCallbackParams&) -> std::shared_ptr<Application> {
                return std::make_shared<App>();
            }));
    }

    // Shows a new player page, with elements of its own, over the settings, as a launch does.
    View::MainPage& Show()
    {
        pageElement = std::make_shared<UIElement>();
        element = std::make_shared<TestMediaPlayerElement>(TestMediaPlayer::EchoMode::Manual);
        host.SetMarkup("qrc:/View/MainPage.qml", { { 1, pageElement }, { 2, element } });
        frame->Navigate(PageType::Of<View::MainPage>(), settings);
        platform.RunUntilIdle();
        return dynamic_cast<View::MainPage&>(*frame->Content());
    }

    void PressPage(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            pageElement->PointerPressed(*pageElement, {});
            platform.AdvanceBy(std::chrono::milliseconds(100));
        }
    }

    std::shared_ptr<UIElement> pageElement;
    std::shared_ptr<TestMediaPlayerElement> element;
    std::shared_ptr<Frame> frame = std::make_shared<Frame>();
    std::shared_ptr<Model::SettingsModel> settings = std::make_shared<Model::SettingsModel>();
    std::shared_ptr<App> app;
};

} // namespace

TEST_F(MainPageTest, AppliesTheStoredVolumeOnLoadAndSavesEveryLaterChange)
{
    Write(MediaPlayerPath(), MediaDocument(0.4, true));
    Show();
    element->RaiseLoaded();
    platform.RunUntilIdle();
    EXPECT_DOUBLE_EQ(element->Player()->Volume(), 1.0); // applied only when the player echoes
    element->Player()->ReportVolume(0.4);
    element->Player()->ReportMuted(true);
    platform.RunUntilIdle();
    element->Player()->ReportVolume(0.7);
    element->Player()->ReportMuted(false);
    element->Player()->ReportVolume(0.2);
    platform.RunUntilIdle();
    EXPECT_EQ(Read(MediaPlayerPath()), MediaDocument(0.2, false));
}

TEST_F(MainPageTest, WithoutADocumentChangesAreNotSaved)
{
    Show();
    element->Player()->ReportMuted(true);
    platform.RunUntilIdle();
    EXPECT_FALSE(Read(MediaPlayerPath()));
}

TEST_F(MainPageTest, TransportControlsCollapseOnLoadWhenMediaControlsAreOff)
{
    Show();
    element->RaiseLoaded();
    EXPECT_EQ(element->TransportControls()->Visibility(), Visibility::Collapsed);
}

TEST_F(MainPageTest, ElementPressesCountOnlyWhileFullScreenIsOn)
{
    settings->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled = false;
    Show();
    for (int i = 0; i < 5; ++i) {
        element->RaisePointerPressed();
        platform.AdvanceBy(std::chrono::milliseconds(100));
    }
    PressPage(4);
    EXPECT_EQ(Log().find("Five taps detected"), std::string::npos);
    PressPage(1);
    EXPECT_NE(Log().find("Five taps detected"), std::string::npos);
}

TEST_F(MainPageTest, ScreensaverExitTable)
{
    struct Case {
        const char* family;
        bool screensaverSetting;
        bool launchSucceeds;
        int exits;
        std::size_t launchesOnExit;
    };
    const Case cases[] = {
        { "Windows.Desktop", true, true, 1, 1 },
        { "Windows.Tablet", true, false, 0, 1 },
        { "Windows.Mobile", false, true, 1, 0 },
        { "embedded", true, true, 1, 0 },
        { "embedded", false, true, 0, 0 },
        { "Windows.Desktop", false, true, 0, 0 },
    };
    app->AppLaunchedFromScreensaver = true;
    for (const auto& c : cases) {
        services.deviceFamily.Set(c.family);
        services.launcher.SetResult(c.launchSucceeds);
        settings->lumaloopSettingsmodel->screensaverModel->EnableScreensaver = c.screensaverSetting;
        Show();
        int exitsBefore = host.ExitRequests();
        auto launchesBefore = services.launcher.Launched().size();
        pageElement->PointerMoved(*pageElement, {});
        platform.RunUntilIdle();
        EXPECT_EQ(host.ExitRequests() - exitsBefore, c.exits) << c.family;
        EXPECT_EQ(services.launcher.Launched().size() - launchesBefore, c.launchesOnExit) << c.family;
    }
}

TEST_F(MainPageTest, WithoutScreensaverModeNothingEndsTheApp)
{
    settings->lumaloopSettingsmodel->screensaverModel->EnableScreensaver = true;
    Show();
    PressPage(2);
    pageElement->PointerMoved(*pageElement, {});
    platform.RunUntilIdle();
    EXPECT_EQ(host.ExitRequests(), 0);
}
