#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Platform::UI {

class Page;

// A page type as navigation names it: its full name ("Lumaloop.View.MainPage") and how to create one.
// PageType::Of<P>() gives the one descriptor of P; P declares its name as
// `static constexpr std::string_view FullTypeName`.
class PageType {
public:
    using Factory = std::shared_ptr<Page> (*)();

    PageType(std::string_view fullName, std::type_index type, Factory create)
        : fullName_(fullName)
        , type_(type)
        , create_(create)
    {
    }
    PageType(const PageType&) = delete;
    PageType& operator=(const PageType&) = delete;

    template <typename P> static const PageType& Of()
    {
        static const PageType type(
            P::FullTypeName, typeid(P), []() -> std::shared_ptr<Page> { return std::make_shared<P>(); });
        return type;
    }

    const std::string& FullName() const noexcept { return fullName_; }
    std::type_index Type() const noexcept { return type_; }
    // Runs the page's constructor, which loads its markup; what that throws reaches the caller.
    std::shared_ptr<Page> Create() const { return create_(); }

    bool operator==(const PageType& other) const noexcept { return type_ == other.type_; }

private:
    std::string fullName_;
    std::type_index type_;
    Factory create_;
};

} // namespace Platform::UI
