/*
 * Tests on a worker thread whether the data folder can be used, by making the folder and then a
 * file in it. One thread member serves the checks one after another, and the answer reaches the
 * caller through the callback on that thread.
 */
#include "services/ServiceClient.h"

#include <fcntl.h>
#include <unistd.h>

namespace services {
namespace fs = std::filesystem;

LocalServiceClient::~LocalServiceClient() {
    // Destroying a joinable std::thread ends the program; the wait also means the callback has
    // returned before the client is gone.
    if (worker_.joinable()) worker_.join();
}

DependencyStatus LocalServiceClient::Check(const fs::path& dataFolder) {
    DependencyStatus s;
    std::error_code ec;
    if (dataFolder.empty()) {
        s.name = "UnavailableNoDataFolder";
        return s;
    }
    // The error code is not read: the directory test below decides.
    fs::create_directories(dataFolder, ec);
    if (!fs::is_directory(dataFolder, ec)) {
        s.name = "UnavailableDataFolderMissing";
        return s;
    }
    // Creating a file is the one thing the analytics writer will need.
    const fs::path probe = dataFolder / ".services-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        s.name = "UnavailableDataFolderReadOnly";
        return s;
    }
    ::close(fd);
    fs::remove(probe, ec);
    s.available = true;
    s.name = "Available";
    s.app = std::make_shared<ServiceApp>(ServiceApp{"[DEFAULT]", dataFolder});
    return s;
}

void LocalServiceClient::CheckDependencies(std::function<void(DependencyStatus)> done) {
    // Assigning over a joinable thread would terminate, so a second call first waits for the
    // running check.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([folder = dataFolder_, done = std::move(done)] {
        auto status = Check(folder);
        if (done) done(std::move(status));
    });
}

}  // namespace services
