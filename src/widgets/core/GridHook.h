#pragma once

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// How the handlers of a grid hook make one answer.
enum class HookAnswer {
    Each,       // every handler runs, in the order added (each sees what the earlier ones changed)
    AllTrue,    // true unless a handler says false
    AnyTrue,    // true when a handler says true
    LastAnswer, // the latest handler that answers (a non-empty result) decides; else the empty result
};

// "Answered" for the results of LastAnswer hooks: 0 and empty texts leave the question to earlier handlers.
inline bool hookAnswered(int v)
{
    return v != 0;
}
inline bool hookAnswered(const QString& v)
{
    return !v.isEmpty();
}

// A grid hook observed by several parties: a form's base and its members each add their handler, and none can
// replace what another added. There is no assignment on purpose.
template <typename Sig, HookAnswer How = HookAnswer::Each> class GridHook;

template <typename R, typename... A, HookAnswer How> class GridHook<R(A...), How>
{
public:
    using Handler = std::function<R(A...)>;

    GridHook() = default;
    GridHook(const GridHook&) = delete;
    GridHook& operator=(const GridHook&) = delete;

    void add(Handler h)
    {
        if (h)
            m_handlers.push_back(std::move(h));
    }
    // A handler heard before every other: for a LastAnswer hook, the answer given only where no other handler answers
    // (a rule of the base that a form's own rule may override, whichever is added first).
    void addFallback(Handler h)
    {
        if (h)
            m_handlers.insert(m_handlers.begin(), std::move(h));
    }
    // Drops every handler: only for a form taking its grid down (its editors are about to go).
    void clear() { m_handlers.clear(); }
    explicit operator bool() const { return !m_handlers.empty(); }

    R operator()(A... args) const
    {
        if constexpr (How == HookAnswer::Each) {
            for (const Handler& h : m_handlers)
                h(args...);
            if constexpr (!std::is_void_v<R>)
                return R{};
        } else if constexpr (How == HookAnswer::AllTrue) {
            for (const Handler& h : m_handlers) {
                if (!h(args...))
                    return false;
            }
            return true;
        } else if constexpr (How == HookAnswer::AnyTrue) {
            for (const Handler& h : m_handlers) {
                if (h(args...))
                    return true;
            }
            return false;
        } else {
            for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
                R r = (*it)(args...);
                if (hookAnswered(r))
                    return r;
            }
            return R{};
        }
    }

private:
    std::vector<Handler> m_handlers;
};
