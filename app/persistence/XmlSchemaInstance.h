#pragma once

#include <string_view>

// The XML Schema instance namespace (nil and type attributes) and the two drafts that readers still meet.
namespace Lumaloop::Common::XmlSchemaInstance {

inline constexpr std::string_view Namespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view Namespace2000 = "http://www.w3.org/2000/10/XMLSchema-instance";
inline constexpr std::string_view Namespace1999 = "http://www.w3.org/1999/XMLSchema-instance";

} // namespace Lumaloop::Common::XmlSchemaInstance
