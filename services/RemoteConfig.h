#pragma once
// The remote-configuration service: in-app defaults, a fetch that completes on a worker thread,
// an activate step, and values read by key with the service's own conversions.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace services {

// One value as the service hands it out. A key without a value reads as "" and 0 and false.
class ConfigValue {
  public:
    ConfigValue() = default;
    explicit ConfigValue(nlohmann::json value) : value_(std::move(value)) {}

    bool HasValue() const { return value_.has_value() && !value_->is_null(); }
    // Strings as they are; numbers and booleans in their JSON spelling; objects and arrays as JSON text.
    std::string StringValue() const;
    // Numbers as they are; strings that hold a whole decimal number are converted; anything else 0.
    // A number beyond the range of a double reads as plus or minus infinity.
    double NumberValue() const;
    // true, or a string (any case) "1", "true", "t", "yes", "y", "on", or the number 1.
    bool BooleanValue() const;

  private:
    std::optional<nlohmann::json> value_;
};

struct FetchResult {
    enum class Status { Succeeded, Failed, Cancelled };
    Status status = Status::Failed;
    std::string error;  // why it failed, for the log
    bool ok() const { return status == Status::Succeeded; }
};

class RemoteConfig {
  public:
    virtual ~RemoteConfig() = default;
    // Values used for keys that the active values lack.
    virtual void SetDefaults(std::map<std::string, nlohmann::json> defaults) = 0;
    // Starts a fetch; `done` runs once, on a worker thread, when it has finished either way.
    // A cache expiration of 0 always asks the source again.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchResult)> done) = 0;
    // Makes the last successfully fetched values (of this run or an earlier one) the active ones.
    // False when there was nothing new to activate.
    virtual bool Activate() = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace services
