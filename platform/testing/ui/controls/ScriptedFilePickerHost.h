#pragma once

#include "platform/ui/controls/FilePickerHost.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Testing::UI {

// The file pickers of a test, installed for the object's lifetime. Each pick waits until the test answers
// it, in the order the picks were made; the test sees what every pick asked for. Test thread only.
class ScriptedFilePickerHost final : public Platform::Storage::Pickers::FilePickerHost {
public:
    ScriptedFilePickerHost();
    ~ScriptedFilePickerHost() override;
    ScriptedFilePickerHost(const ScriptedFilePickerHost&) = delete;
    ScriptedFilePickerHost& operator=(const ScriptedFilePickerHost&) = delete;

    // The oldest waiting open pick gets these paths as files (none: cancelled).
    void AnswerOpen(const std::vector<std::string>& paths);
    // The oldest waiting save pick gets this path as its file (nothing: cancelled).
    void AnswerSave(const std::optional<std::string>& path);
    // Fails the oldest waiting open pick.
    void FailOpen(std::exception_ptr error);

    std::size_t WaitingOpens() const noexcept { return opens_.size(); }
    std::size_t WaitingSaves() const noexcept { return saves_.size(); }

    struct OpenRequest {
        Platform::Storage::Pickers::FileOpenPickerOptions options;
        Platform::Storage::Pickers::PickerSelection selection;
    };
    const std::vector<OpenRequest>& OpenRequests() const noexcept { return openRequests_; }
    const std::vector<Platform::Storage::Pickers::FileSavePickerOptions>& SaveRequests() const noexcept
    {
        return saveRequests_;
    }

    Task<std::vector<Platform::Storage::StorageFilePtr>> PickOpen(
        Platform::Storage::Pickers::FileOpenPickerOptions options,
        Platform::Storage::Pickers::PickerSelection selection) override;
    Task<Platform::Storage::StorageFilePtr> PickSave(
        Platform::Storage::Pickers::FileSavePickerOptions options) override;

private:
    std::deque<TaskCompletionSource<std::vector<Platform::Storage::StorageFilePtr>>> opens_;
    std::deque<TaskCompletionSource<Platform::Storage::StorageFilePtr>> saves_;
    std::vector<OpenRequest> openRequests_;
    std::vector<Platform::Storage::Pickers::FileSavePickerOptions> saveRequests_;
};

} // namespace Platform::Testing::UI
