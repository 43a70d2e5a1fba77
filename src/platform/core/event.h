// Event<Args...>: a list of listeners called in the order they were added. Listeners may be
// added or removed while the event is being raised; changes apply to the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = uint64_t;

    Token AddListener(Listener listener) {
        Token t = ++lastToken_;
        listeners_.push_back({t, std::move(listener)});
        return t;
    }
    void RemoveListener(Token token) {
        std::erase_if(listeners_, [token](auto& l) { return l.token == token; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    size_t size() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& l : snapshot) l.fn(args...);
    }

private:
    struct Entry {
        Token token;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    Token lastToken_ = 0;
};

}  // namespace engine
