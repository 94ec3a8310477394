/*
 * Tests the behavior shared by the pages: taking a settings object from a navigation, creating a
 * view model for it, saving on the back arrow and opening pages from a menu. A frame made by the
 * fixture stands alone, without an App, and navigates between two test pages, one that gets a view
 * model and one that does not. The same settings object travels as the navigation parameter from
 * page to page, so pointer comparisons show whether it was passed on or replaced.
 */
#include "app/model/SettingsType.h"
#include "app/shell/MainPage.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/app/shell/TestPages.h"

using namespace Lumaloop;
using namespace Platform::UI;
using Testing::CountingViewModel;
using Testing::PlainPage;
using Testing::TestSettingsPage;

namespace {

class BasePageTest : public Testing::ShellFixture {
protected:
    std::shared_ptr<Frame> frame = std::make_shared<Frame>();
    std::shared_ptr<Model::SettingsModel> settings = std::make_shared<Model::SettingsModel>();

    View::BasePage& Shown() { return dynamic_cast<View::BasePage&>(*frame->Content()); }
    // Null when the page has no data context or one of another type; Shown itself needs the frame
    // to have a page.
    std::shared_ptr<CountingViewModel> ShownViewModel()
    {
        return std::dynamic_pointer_cast<CountingViewModel>(Shown().DataContext());
    }
};

} // namespace

// Settings are changed while the second page is shown, so the file can match them only if the
// arrow saves before going back. The earlier page gets a new view model over the same settings
// object.
TEST_F(BasePageTest, TheBackArrowSavesThenGivesThePreviousPageANewViewModel)
{
    frame->Navigate(PageType::Of<TestSettingsPage>(), settings);
    auto firstViewModel = ShownViewModel();
    ASSERT_TRUE(firstViewModel);
    EXPECT_EQ(firstViewModel->baseModel, settings);
    frame->Navigate(PageType::Of<PlainPage>(), settings);
    settings->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled = false;

    Shown().Back_Click(Shown(), {});
    platform.RunUntilIdle();
    EXPECT_EQ(Read(SettingsPath()), Document(settings));
    ASSERT_TRUE(dynamic_cast<TestSettingsPage*>(frame->Content().get()));
    auto secondViewModel = ShownViewModel();
    ASSERT_TRUE(secondViewModel);
    EXPECT_NE(secondViewModel, firstViewModel);
    EXPECT_EQ(secondViewModel->baseModel, settings);
    EXPECT_EQ(Shown().RootSettingsModel, settings);
}

// The missing file shows that the save depends on the frame being able to go back; the arrow does
// not save first and then find nothing to do.
TEST_F(BasePageTest, TheBackArrowWithNothingToGoBackToNeitherSavesNorNavigates)
{
    frame->Navigate(PageType::Of<TestSettingsPage>(), settings);
    auto page = frame->Content();
    Shown().Back_Click(Shown(), {});
    platform.RunUntilIdle();
    EXPECT_FALSE(Read(SettingsPath()));
    EXPECT_EQ(frame->Content(), page);
}

TEST_F(BasePageTest, ANavigationWithoutASettingsObjectCreatesNoViewModel)
{
    // Covers three ways to lack settings: an empty parameter, a value of another type, and a null
    // pointer of the right type. The last one passes a type check, so it needs a null check as
    // well.
    for (std::any parameter :
        { std::any {}, std::any(std::string("settings")), std::any(std::shared_ptr<Model::SettingsModel>()) }) {
        frame->Navigate(PageType::Of<TestSettingsPage>(), parameter);
        EXPECT_FALSE(Shown().RootSettingsModel);
        EXPECT_FALSE(Shown().DataContext());
    }
    EXPECT_EQ(CountingViewModel::created, 0);

    // A data context set before stays.
    frame->Navigate(PageType::Of<TestSettingsPage>(), settings);
    auto viewModel = Shown().DataContext();
    // A navigation without settings leaves the current data context alone; it does not clear it.
    Shown().HandleNavigation(frame->Content(), nullptr);
    EXPECT_EQ(Shown().DataContext(), viewModel);
}

// The settings object is still stored on a page with no entry for a view model; only the data
// context stays empty.
TEST_F(BasePageTest, APageWithoutARowGetsNoViewModel)
{
    frame->Navigate(PageType::Of<PlainPage>(), settings);
    EXPECT_EQ(Shown().RootSettingsModel, settings);
    EXPECT_FALSE(Shown().DataContext());
}

// Passing another settings object must build a new view model around it, not update the one
// already bound.
TEST_F(BasePageTest, RefreshDataContextReplacesTheViewModel)
{
    frame->Navigate(PageType::Of<TestSettingsPage>(), settings);
    auto first = ShownViewModel();
    auto other = std::make_shared<Model::SettingsModel>();
    Shown().RefreshDataContext(other);
    ASSERT_TRUE(ShownViewModel());
    EXPECT_NE(ShownViewModel(), first);
    EXPECT_EQ(ShownViewModel()->baseModel, other);
}

TEST_F(BasePageTest, AMenuEntryOpensItsPageWithTheSameSettings)
{
    frame->Navigate(PageType::Of<PlainPage>(), settings);
    auto menu = frame->Content();
    auto click = [&](std::any item) {
        ItemClickEventArgs args;
        args.ClickedItem = std::move(item);
        Shown().ListView_ItemClick(Shown(), args);
    };
    // An entry whose SettingType was left unset, and an item that is not a SettingsType, must both
    // leave the menu page in place.
    Model::SettingsType withoutPage;
    click(withoutPage);
    click(std::string("not an entry"));
    EXPECT_EQ(frame->Content(), menu);

    Model::SettingsType entry;
    entry.SettingType = &PageType::Of<TestSettingsPage>();
    click(entry);
    ASSERT_TRUE(dynamic_cast<TestSettingsPage*>(frame->Content().get()));
    EXPECT_EQ(Shown().RootSettingsModel, settings);
    EXPECT_TRUE(frame->CanGoBack());
}

// Construction followed by an explicit InitializeComponent call yields one load in total, so
// calling it again does no harm.
TEST_F(BasePageTest, AViewLoadsItsMarkupOnce)
{
    View::MainPage page;
    page.InitializeComponent();
    EXPECT_EQ(host.LoadedMarkup(), std::vector<std::string> { "qrc:/View/MainPage.qml" });
    EXPECT_FALSE(page.GetBindingConnector(1, nullptr));
}

TEST_F(BasePageTest, ANavigationReleasesTheOldPageOnlyAfterTheCurrentWork)
{
    // Navigations start from the old page's own element events, which must not run on a destroyed page.
    frame->Navigate(PageType::Of<PlainPage>(), settings);
    // A weak pointer watches the page without keeping it alive, so it expires once the frame and
    // its queued work let go.
    std::weak_ptr<Page> old = frame->Content();
    frame->Navigate(PageType::Of<TestSettingsPage>(), settings);
    EXPECT_FALSE(old.expired());
    platform.RunUntilIdle();
    EXPECT_TRUE(old.expired());
}
