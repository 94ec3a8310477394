/*
 * Keeps two indexes over the registered pages: one from the page's C++ type to its view-model
 * factory, one from its full name to its page type. Row objects fill both during static
 * initialisation, and lookups follow once the program runs.
 */
#include "app/shell/NavigationTable.h"

#include "app/shell/BasePage.h"

#include <typeindex>
#include <unordered_map>

namespace Lumaloop::View {

namespace {
// Filled during static initialisation, read afterwards on the UI thread only.
std::unordered_map<std::type_index, NavigationTable::CreateViewModel>& Rows()
{
    // A local static exists from the first call on, so rows in other source files can register
    // whatever order those files are initialised in.
    static std::unordered_map<std::type_index, NavigationTable::CreateViewModel> rows;
    return rows;
}

std::unordered_map<std::string_view, const Platform::UI::PageType*>& PageTypes()
{
    static std::unordered_map<std::string_view, const Platform::UI::PageType*> types;
    return types;
}
} // namespace

NavigationTable::Row::Row(const Platform::UI::PageType& page, CreateViewModel create)
{
    Rows()[page.Type()] = std::move(create);
    // Only a view of the name and the address of the page type are kept, so both must outlive the
    // table. A second row for the same page replaces the first.
    PageTypes()[page.FullName()] = &page;
}

std::shared_ptr<ViewModel::ViewModelBase> NavigationTable::Create(
    BasePage& page, const std::shared_ptr<Model::SettingsModel>& settings)
{
    // typeid of the reference gives the object's actual class, and the match is exact: a class
    // derived from a registered page needs its own row.
    auto found = Rows().find(std::type_index(typeid(page)));
    return found == Rows().end() ? nullptr : found->second(page, settings);
}

const Platform::UI::PageType* NavigationTable::FindPageType(std::string_view fullName)
{
    auto found = PageTypes().find(fullName);
    return found == PageTypes().end() ? nullptr : found->second;
}

} // namespace Lumaloop::View
