#pragma once
// The push-messaging service: the program registers two handlers; the service calls them on its
// own thread when a registration token or a message arrives.
#include <functional>
#include <map>
#include <string>

namespace services {

struct PushMessage {
    std::string from;  // the sender
    std::map<std::string, std::string> data;
};

class Messaging {
  public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage&)>;
    virtual ~Messaging() = default;
    virtual void Register(TokenHandler onToken, MessageHandler onMessage) = 0;
};

// On a desktop there is no push channel: the handlers are kept and never called.
class LocalMessaging final : public Messaging {
  public:
    void Register(TokenHandler onToken, MessageHandler onMessage) override {
        onToken_ = std::move(onToken);
        onMessage_ = std::move(onMessage);
    }
    bool registered() const { return static_cast<bool>(onToken_) && static_cast<bool>(onMessage_); }

  private:
    TokenHandler onToken_;
    MessageHandler onMessage_;
};

}  // namespace services
