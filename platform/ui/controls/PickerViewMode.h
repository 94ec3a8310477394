/*
 * The layout an open picker requests from its host, List by default.
 */
#pragma once

namespace Platform::Storage::Pickers {

enum class PickerViewMode { List, Thumbnail };

} // namespace Platform::Storage::Pickers
