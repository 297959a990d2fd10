#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named broadcasts within the engine thread ("event_come_to_foreground"). Observers may add
// or remove observers, themselves included, while being notified; an observer removed during
// a post is not called afterwards, one added during a post is called from the next post on.
class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter& shared();

    void addObserver(const void* target, const std::string& name, Handler handler);
    void removeObserver(const void* target);
    void removeObserver(const void* target, const std::string& name);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const void* target, const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Handler handler;
        bool removed = false;
    };

    void removeWhere(const std::function<bool(const Observer&)>& matches);

    std::vector<std::shared_ptr<Observer>> observers;
};

}  // namespace engine
