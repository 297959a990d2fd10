/*
 * Delivers named notifications synchronously to handlers, in the order they were added. Posting
 * works on a snapshot, so handlers may add or remove observers meanwhile: a removed one is skipped
 * and a new one waits for the next post.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Handler handler) {
    // Duplicates are not filtered: registering twice means two calls per post, and one removal
    // drops both.
    observers.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(const void* target) {
    removeWhere([target](const Observer& o) { return o.target == target; });
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    removeWhere([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeWhere(const std::function<bool(const Observer&)>& matches) {
    // Partitioning keeps the matching entries intact at the tail for the flagging below, where
    // std::remove_if could leave emptied pointers. Being stable, it also preserves delivery order.
    auto first = std::stable_partition(observers.begin(), observers.end(),
                                       [&](const auto& o) { return !matches(*o); });
    // A post in progress may still hold these entries; the flag keeps it from calling them.
    std::for_each(first, observers.end(), [](const auto& o) { o->removed = true; });
    observers.erase(first, observers.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const auto& o : observers) {
        if (o->name == name) receivers.push_back(o);
    }
    // The shared pointers also keep a handler alive while it runs, even if it removes itself.
    for (const auto& o : receivers) {
        if (!o->removed) o->handler(object);
    }
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(observers.begin(), observers.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

}  // namespace engine
