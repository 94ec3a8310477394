/*
 * Copies a data context's properties into a QML property map and keeps the two in step. The
 * constructor inserts the current values, then subscribes if the source can raise change notices,
 * and each notice makes Refresh read one property again. Writes from QML arrive in updateValue,
 * whose return value is what the map stores.
 */
#include "platform/linux/qt/ViewModelBridge.h"

#include "platform/Exception.h"
#include "platform/Runtime.h"
#include "platform/linux/qt/Guarded.h"
#include "platform/linux/qt/QmlValue.h"

namespace Platform::Linux::Qt {

ViewModelBridge::ViewModelBridge(std::shared_ptr<Platform::UI::ICustomPropertyProvider> source, QObject* parent)
    : QQmlPropertyMap(this, parent)
    , source_(std::move(source))
    , link_(std::make_shared<Link>(Link { this }))
{
    for (const auto& property : source_->GetCustomProperties())
        insert(QString::fromStdString(property.Name), ToQVariant(property.GetValue(*source_), this));
    notifier_ = dynamic_cast<Platform::UI::INotifyPropertyChanged*>(source_.get());
    if (!notifier_)
        return;
    // The handler holds the link weakly and never the bridge itself, so a subscription or a posted
    // notice does not keep either alive.
    std::weak_ptr<Link> weak = link_;
    token_ = notifier_->PropertyChanged +=
        [weak](Platform::UI::INotifyPropertyChanged&, const Platform::UI::PropertyChangedEventArgs& args) {
            // Only the GUI thread touches the bridge, so it is not destroyed while a notice reads it.
            auto* ui = Platform::Runtime::UiOrNull();
            if (!ui || ui->RunsOnCurrentThread()) {
                if (auto link = weak.lock(); link && link->bridge)
                    link->bridge->Refresh(args.PropertyName);
                return;
            }
            // The name is copied because the event arguments are a reference that may be gone when
            // the posted work runs.
            Platform::Runtime::Ui().Post([weak, name = args.PropertyName] {
                if (auto current = weak.lock(); current && current->bridge)
                    current->bridge->Refresh(name);
            });
        };
}

ViewModelBridge::~ViewModelBridge()
{
    // A notice that has already locked the link still sees a null bridge; later ones fail to lock
    // it.
    link_->bridge = nullptr;
    link_.reset();
    if (notifier_)
        notifier_->PropertyChanged -= token_;
}

const Platform::UI::CustomProperty* ViewModelBridge::Find(const std::string& name) const
{
    for (const auto& property : source_->GetCustomProperties()) {
        if (property.Name == name)
            return &property;
    }
    return nullptr;
}

void ViewModelBridge::Refresh(const std::string& name)
{
    // A name outside the property table is ignored. insert does not pass through updateValue, so a
    // refresh never writes back to the source.
    if (const auto* property = Find(name))
        Guarded([&] { insert(QString::fromStdString(name), ToQVariant(property->GetValue(*source_), this)); });
}

QVariant ViewModelBridge::updateValue(const QString& key, const QVariant& input)
{
    const auto* property = Find(key.toStdString());
    if (!property)
        return input;
    if (!property->CanWrite()) {
        qWarning("The markup writes the read-only property %s", qPrintable(key));
        // Returning the stored value leaves the map unchanged, in place of the value QML tried to
        // write.
        return value(key);
    }
    // A value of the wrong type is a markup error; anything else a setter throws is the app's failure.
    try {
        property->SetValue(*source_, ToValue(input));
    } catch (const Platform::ArgumentException& error) {
        qWarning("The markup writes %s: %s", qPrintable(key), error.what());
    } catch (...) {
        Platform::ReportUnhandledException(std::current_exception());
    }
    // The getter is asked even after a failed write. If a setter limits 150 to 100, the map stores
    // 100; if the getter throws, the value held before the write stays.
    QVariant current = value(key);
    Guarded([&] { current = ToQVariant(property->GetValue(*source_), this); });
    return current;
}

} // namespace Platform::Linux::Qt
