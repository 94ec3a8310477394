/*
 * Checks two small parts of data binding: the change events a view model raises, given either a
 * property name or ready-made arguments, and the conversion of a value to a visibility. Both are
 * called directly, without a page or a host.
 */
#include "app/shell/ViewModelBase.h"

#include "app/shell/BooleanVisibilityConverter.h"
#include "platform/ui/DependencyProperty.h"

#include <gtest/gtest.h>

using namespace Lumaloop;
using namespace Platform::UI;

TEST(ViewModelBase, RaisesPropertyChangedWithItselfAsSender)
{
    ViewModel::ViewModelBase viewModel;
    // Raising without a handler must do no harm, and the event must not reach a handler added
    // later.
    viewModel.OnPropertyChanged("Nobody listens");
    std::vector<std::string> seen;
    viewModel.PropertyChanged += [&](INotifyPropertyChanged& sender, const PropertyChangedEventArgs& e) {
        EXPECT_EQ(&sender, &viewModel);
        seen.push_back(e.PropertyName);
    };
    viewModel.OnPropertyChanged("IsFullWindow");
    viewModel.OnPropertyChanged(PropertyChangedEventArgs { "MediaPlayerSource" });
    EXPECT_EQ(seen, (std::vector<std::string> { "IsFullWindow", "MediaPlayerSource" }));
    EXPECT_TRUE(viewModel.GetCustomProperties().empty());
}

TEST(BooleanVisibilityConverter, ShowsOnlyTrue)
{
    Common::Converters::BooleanVisibilityConverter converter;
    struct Row {
        Value value;
        Visibility expected;
    };
    // Only a boolean true shows: the string "true", the integer 1 and an empty value all collapse,
    // so nothing is coerced to a boolean.
    for (const auto& row : { Row { true, Visibility::Visible }, Row { false, Visibility::Collapsed },
             Row { std::monostate {}, Visibility::Collapsed }, Row { std::string("true"), Visibility::Collapsed },
             Row { 1, Visibility::Collapsed } }) {
        EXPECT_EQ(std::get<Visibility>(converter.Convert(row.value, "Visibility", {}, "")), row.expected);
        // The conversion is one-way, so converting back gives the unset value for each row.
        EXPECT_TRUE(DependencyProperty::IsUnsetValue(converter.ConvertBack(row.value, "Boolean", {}, "")));
    }
}
