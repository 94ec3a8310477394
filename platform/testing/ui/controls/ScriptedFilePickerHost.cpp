/*
 * Stands in for the file pickers in tests by parking each pick as an unfinished task until the
 * test completes it. A pick logs its request and queues a completion source, whose task goes to
 * the caller; the answering calls take the source at the front and give it a result or an error.
 * Open and save picks wait in separate queues, so order holds only within each kind.
 */
#include "platform/testing/ui/controls/ScriptedFilePickerHost.h"

#include "platform/Exception.h"

namespace Platform::Testing::UI {

using Platform::Storage::StorageFile;
using Platform::Storage::StorageFilePtr;
using namespace Platform::Storage::Pickers;

ScriptedFilePickerHost::ScriptedFilePickerHost()
{
    FilePickerHost::Install(this);
}

ScriptedFilePickerHost::~ScriptedFilePickerHost()
{
    FilePickerHost::Install(nullptr);
}

void ScriptedFilePickerHost::AnswerOpen(const std::vector<std::string>& paths)
{
    if (opens_.empty())
        throw InvalidOperationException("No open pick is waiting");
    std::vector<StorageFilePtr> files;
    for (const auto& path : paths)
        files.push_back(std::make_shared<StorageFile>(path));
    // The source leaves the queue before it completes, so code that runs on completion already
    // sees the reduced waiting count.
    auto pick = std::move(opens_.front());
    opens_.pop_front();
    pick.SetResult(std::move(files));
}

void ScriptedFilePickerHost::AnswerSave(const std::optional<std::string>& path)
{
    if (saves_.empty())
        throw InvalidOperationException("No save pick is waiting");
    auto pick = std::move(saves_.front());
    saves_.pop_front();
    // Cancelling yields a null file here, whereas a cancelled open pick yields an empty vector.
    pick.SetResult(path ? std::make_shared<StorageFile>(*path) : nullptr);
}

void ScriptedFilePickerHost::FailOpen(std::exception_ptr error)
{
    if (opens_.empty())
        throw InvalidOperationException("No open pick is waiting");
    auto pick = std::move(opens_.front());
    opens_.pop_front();
    pick.SetException(std::move(error));
}

Task<std::vector<StorageFilePtr>> ScriptedFilePickerHost::PickOpen(
    FileOpenPickerOptions options, PickerSelection selection)
{
    // Requests stay logged after their answer: two picks with one answered leave two requests but
    // one waiting.
    openRequests_.push_back({ std::move(options), selection });
    opens_.emplace_back();
    return opens_.back().GetTask();
}

Task<StorageFilePtr> ScriptedFilePickerHost::PickSave(FileSavePickerOptions options)
{
    saveRequests_.push_back(std::move(options));
    saves_.emplace_back();
    return saves_.back().GetTask();
}

} // namespace Platform::Testing::UI
