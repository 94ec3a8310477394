#pragma once

#include "platform/ui/ICustomPropertyProvider.h"
#include "platform/ui/INotifyPropertyChanged.h"

#include <QQmlPropertyMap>
#include <memory>

namespace Platform::Linux::Qt {

// Shows any data context to QML: one QML property per entry of its property table, read anew whenever
// the object raises PropertyChanged for it. A QML write goes through the property's setter, and QML then
// sees what the getter returns. Lives on the GUI thread; a PropertyChanged raised on another thread is
// handed to the UI executor, and a link that the bridge clears on destruction keeps late notices from
// reaching a bridge that is gone.
class ViewModelBridge final : public QQmlPropertyMap {
    Q_OBJECT
public:
    ViewModelBridge(std::shared_ptr<Platform::UI::ICustomPropertyProvider> source, QObject* parent);
    ~ViewModelBridge() override;

protected:
    QVariant updateValue(const QString& key, const QVariant& input) override;

private:
    struct Link {
        ViewModelBridge* bridge;
    };

    void Refresh(const std::string& name);
    const Platform::UI::CustomProperty* Find(const std::string& name) const;

    std::shared_ptr<Platform::UI::ICustomPropertyProvider> source_;
    Platform::UI::INotifyPropertyChanged* notifier_ = nullptr;
    Platform::EventToken token_;
    std::shared_ptr<Link> link_;
};

} // namespace Platform::Linux::Qt
