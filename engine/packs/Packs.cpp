#include "engine/packs/Packs.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Packs& Packs::shared() {
    static Packs packs;
    return packs;
}

void Packs::setSource(std::vector<std::string> order, std::vector<double> sizes,
                      std::vector<std::string> alreadyIn, Fetch fetch) {
    packs_.clear();
    parts_.clear();
    loading_ = false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        Pack p;
        p.name = std::move(order[i]);
        if (i < sizes.size()) p.totalBytes = std::max(0.0, sizes[i]);
        if (std::find(alreadyIn.begin(), alreadyIn.end(), p.name) != alreadyIn.end()) {
            p.state = State::In;
            p.loadedBytes = p.totalBytes;
        }
        packs_.push_back(std::move(p));
    }
    fetch_ = std::move(fetch);
}

void Packs::addPart(std::string_view pack, std::string_view part) {
    if (pack == part || !find(pack) || !find(part)) return;
    parts_.emplace_back(pack, part);
    // Streams right behind its pack (and behind the parts it already has).
    auto at = std::find_if(packs_.begin(), packs_.end(), [&](const Pack& p) { return p.name == part; });
    Pack moved = std::move(*at);
    packs_.erase(at);
    auto after = std::find_if(packs_.begin(), packs_.end(), [&](const Pack& p) { return p.name == pack; });
    while (std::next(after) != packs_.end() && std::any_of(parts_.begin(), parts_.end(), [&](const auto& e) {
               return e.first == pack && e.second == std::next(after)->name;
           }))
        ++after;
    packs_.insert(std::next(after), std::move(moved));
}

std::vector<std::string> Packs::withParts(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const std::string& n : names) {
        out.push_back(n);
        for (const auto& [pack, part] : parts_)
            if (pack == n) out.push_back(part);
    }
    return out;
}

void Packs::reset() {
    parts_.clear();
    packs_.clear();
    fetch_ = nullptr;
    loading_ = false;
}

const Packs::Pack* Packs::find(std::string_view name) const {
    for (const Pack& p : packs_)
        if (p.name == name) return &p;
    return nullptr;
}

Packs::Pack* Packs::findMutable(std::string_view name) { return const_cast<Pack*>(find(name)); }

bool Packs::isIn(std::string_view name) const {
    if (!isInItself(name)) return false;
    for (const auto& [pack, part] : parts_)
        if (pack == name && !isInItself(part)) return false;
    return true;
}

bool Packs::isInItself(std::string_view name) const {
    if (!fetch_) return true;
    const Pack* p = find(name);
    // A pack the host does not know can never arrive; waiting for it would wait forever.
    if (!p) {
        logOnce("packs:unknown:" + std::string(name), LogLevel::Warning, "packs",
                "no pack named " + std::string(name) + "; not waiting for it");
        return true;
    }
    return p->state == State::In;
}

bool Packs::allIn(const std::vector<std::string>& names) const {
    return std::all_of(names.begin(), names.end(), [this](const std::string& n) { return isIn(n); });
}

void Packs::prefer(const std::vector<std::string>& asked) {
    // Stable: the named packs keep the order given, the rest theirs.
    const std::vector<std::string> names = withParts(asked);
    std::vector<Pack> front, rest;
    for (const std::string& n : names)
        for (Pack& p : packs_)
            if (p.name == n &&
                std::none_of(front.begin(), front.end(), [&](const Pack& f) { return f.name == n; }))
                front.push_back(p);
    for (Pack& p : packs_)
        if (std::none_of(front.begin(), front.end(), [&](const Pack& f) { return f.name == p.name; }))
            rest.push_back(std::move(p));
    front.insert(front.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    packs_ = std::move(front);
}

bool Packs::anyFailed(const std::vector<std::string>& asked) const {
    const std::vector<std::string> names = withParts(asked);
    return std::any_of(names.begin(), names.end(), [this](const std::string& n) {
        const Pack* p = find(n);
        return p && p->state == State::Failed;
    });
}

void Packs::retry() {
    for (Pack& p : packs_) {
        if (p.state != State::Failed) continue;
        p.state = State::Queued;
        p.failures = 0;
        p.loadedBytes = 0;
    }
    startNext();
}

double Packs::progress(const std::vector<std::string>& asked) const {
    const std::vector<std::string> names = withParts(asked);
    double loaded = 0, total = 0;
    for (const Pack& p : packs_) {
        if (!names.empty() && std::find(names.begin(), names.end(), p.name) == names.end()) continue;
        const double size = std::max(p.totalBytes, 1.0);
        total += size;
        loaded += p.state == State::In ? size : std::min(p.loadedBytes, size);
    }
    return total > 0 ? loaded / total : 1.0;
}

void Packs::update(double seconds) {
    for (Pack& p : packs_) {
        if (p.state != State::Backoff) continue;
        p.retryIn -= seconds;
        if (p.retryIn <= 0) p.state = State::Queued;
    }
    startNext();
}

void Packs::startNext() {
    if (!fetch_ || loading_) return;
    for (Pack& p : packs_) {
        if (p.state != State::Queued) continue;
        p.state = State::Loading;
        p.loadedBytes = 0;
        // Set before the call, because a host answering from inside fetch_ clears it; setting it
        // afterwards would block the queue for good.
        loading_ = true;
        // Copies: the host may answer at once, from inside this call.
        const std::string name = p.name;
        const int attempt = p.failures;
        fetch_(name, attempt);
        return;
    }
}

void Packs::arrived(std::string_view name) {
    Pack* p = findMutable(name);
    // Only a loading pack can arrive, so a repeated or late report cannot clear loading_ during
    // another pack's download.
    if (!p || p->state != State::Loading) return;
    p->state = State::In;
    p->loadedBytes = std::max(p->loadedBytes, p->totalBytes);
    loading_ = false;
}

void Packs::failed(std::string_view name) {
    Pack* p = findMutable(name);
    if (!p || p->state != State::Loading) return;
    // Freed on failure too, so other queued packs can stream while this one waits.
    loading_ = false;
    p->loadedBytes = 0;
    ++p->failures;
    if (p->failures > kRetries) {
        p->state = State::Failed;
        logWarning("packs", "pack " + p->name + " did not arrive; waiting for a tap to try again");
        return;
    }
    p->state = State::Backoff;
    // Failures 1, 2 and 3 shift to waits of 1, 2 and 4 seconds; the fourth exceeds kRetries and
    // never gets here.
    p->retryIn = static_cast<double>(1 << (p->failures - 1));
}

void Packs::progressed(std::string_view name, double loadedBytes, double totalBytes) {
    Pack* p = findMutable(name);
    if (!p || p->state != State::Loading) return;
    // A total of zero means the host does not know it, and the earlier size stands.
    if (totalBytes > 0) p->totalBytes = totalBytes;
    p->loadedBytes = std::max(0.0, loadedBytes);
}

}  // namespace engine
