#include "background_tasks/ActivationFactory.h"
#include "background_tasks/BackgroundTaskInstance.h"
#include "logging/Logger.h"

#include <chrono>
#include <iostream>

// The task host the broker starts: `lumaloop-background-task <entry point>`. It creates the task by its
// entry point, runs it and stays until the work it started has ended, since nothing else keeps this process
// alive; then it lets the logger write what the task logged.
int main(int argc, char** argv)
{
    using Utility::Logger::Logger;
    if (argc != 2) {
        std::cerr << "usage: lumaloop-background-task <entry point>\n";
        return 2;
    }
    auto task = LumaloopBackgroundTasks::ActivationFactory::ActivateInstance(argv[1]);
    if (!task) {
        std::cerr << "lumaloop-background-task: no background task has the entry point '" << argv[1] << "'\n";
        return 2;
    }
    int status = 0;
    try {
        LumaloopBackgroundTasks::BackgroundTaskInstance instance;
        // No executor on this thread: the task's waits resume on the threads that complete them.
        task->Run(instance).Get();
    } catch (...) {
        Logger::LogException(std::current_exception());
        status = 1;
    }
    Logger::Drain(std::chrono::seconds(10));
    return status;
}
