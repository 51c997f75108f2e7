#pragma once
// The services' client: before analytics may be used, a check that what the client needs is there.
// It answers on a worker thread; when the answer is "available" it hands out the default
// application object that the services share.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace services {

struct ServiceApp {
    std::string name;                  // "[DEFAULT]" for the default application
    std::filesystem::path dataFolder;  // where the local services keep their files
};

struct DependencyStatus {
    bool available = false;
    std::string name;                       // "Available", or the name of what is missing
    std::shared_ptr<const ServiceApp> app;  // set when available
};

class ServiceClient {
  public:
    virtual ~ServiceClient() = default;
    // `done` runs once, on a worker thread.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
};

// The local client needs one thing: a data folder it can write its files into.
class LocalServiceClient final : public ServiceClient {
  public:
    explicit LocalServiceClient(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}
    ~LocalServiceClient() override;
    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    // The check itself, on the calling thread.
    static DependencyStatus Check(const std::filesystem::path& dataFolder);

  private:
    std::filesystem::path dataFolder_;
    std::thread worker_;
};

}  // namespace services
