#pragma once

#include "platform/ui/IValueConverter.h"

#include <map>
#include <memory>
#include <string>

namespace Platform::UI {

// The converters a view's markup can name, by key.
class ResourceDictionary {
public:
    void Insert(std::string key, std::shared_ptr<const IValueConverter> converter)
    {
        converters_[std::move(key)] = std::move(converter);
    }
    // Null when the key is unknown.
    std::shared_ptr<const IValueConverter> Lookup(const std::string& key) const
    {
        auto found = converters_.find(key);
        return found == converters_.end() ? nullptr : found->second;
    }

private:
    std::map<std::string, std::shared_ptr<const IValueConverter>> converters_;
};

} // namespace Platform::UI
