#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Assets arrive in named packs. Without a source (the desktop, tests) every pack is in from
// the start and nothing here ever waits; a host that downloads them (the browser) sets one.
// Packs stream one at a time in the order given, a pack asked for by a scene first; a pack
// that fails is fetched again after 1, 2 and 4 seconds, and after that waits for retry().
class Packs {
public:
    // Starts a download; the host answers later with arrived(), failed() and progress().
    // `attempt` counts from 0; a refetch must not be served from any cache.
    using Fetch = std::function<void(const std::string& name, int attempt)>;

    enum class State { Queued, Loading, Backoff, Failed, In };
    struct Pack {
        std::string name;
        State state = State::Queued;
        double loadedBytes = 0;
        double totalBytes = 0;
        int failures = 0;    // since the last retry()
        double retryIn = 0;  // seconds left while backing off
    };

    static Packs& shared();

    // `order`: every pack the host can fetch, in streaming order; `sizes` (same order, may be
    // empty) their byte counts so progress adds up before a download starts. Packs already
    // in (the boot pack, loaded before the game starts) are named in `alreadyIn`.
    void setSource(std::vector<std::string> order, std::vector<double> sizes,
                   std::vector<std::string> alreadyIn, Fetch fetch);
    // `part` (a pack of the source) belongs to `pack`: a pack is in only once its parts are, and
    // its parts stream right behind it and are preferred with it. The page's chosen language
    // has a part of its own for each pack whose files it has copies of.
    void addPart(std::string_view pack, std::string_view part);
    // Back to the desktop's state: no source, every pack in.
    void reset();
    bool hasSource() const { return static_cast<bool>(fetch_); }

    bool isIn(std::string_view name) const;
    bool allIn(const std::vector<std::string>& names) const;
    // Moves these packs to the front of the queue, in the order given.
    void prefer(const std::vector<std::string>& names);
    // Some of these packs failed every attempt and wait for retry().
    bool anyFailed(const std::vector<std::string>& names) const;
    // Every failed pack is queued again with its attempts counted from zero; the first starts now.
    void retry();
    // Bytes in over bytes needed, 0 to 1, for these packs (every known pack when empty).
    double progress(const std::vector<std::string>& names = {}) const;

    // Runs the backoff clocks and starts the next download when none is under way.
    void update(double seconds);

    // What the host reports.
    void arrived(std::string_view name);
    void failed(std::string_view name);
    void progressed(std::string_view name, double loadedBytes, double totalBytes);

    const Pack* find(std::string_view name) const;
    const std::vector<Pack>& packs() const { return packs_; }

    static constexpr int kRetries = 3;

private:
    Pack* findMutable(std::string_view name);
    void startNext();
    bool isInItself(std::string_view name) const;
    // The names with each one's parts behind it.
    std::vector<std::string> withParts(const std::vector<std::string>& names) const;

    std::vector<Pack> packs_;                                 // in streaming order
    std::vector<std::pair<std::string, std::string>> parts_;  // (pack, part)
    Fetch fetch_;
    bool loading_ = false;
};

}  // namespace engine
