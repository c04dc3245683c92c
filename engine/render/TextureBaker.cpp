/*
 * Shares a table of picture jobs between worker threads and callers. Under mutex_ a job goes from
 * Waiting through Making to Made and Taken, or straight to Taken when a caller gets there first;
 * the picture itself is computed outside the lock. Taking therefore works even if start() was
 * never called.
 */
#include "engine/render/TextureBaker.h"

#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderEnums.h"

#include <iterator>

namespace gw {

namespace {
constexpr int kParticleSize = 64;
} // namespace

const std::size_t TextureBaker::kKinds = std::size(detail::kTextureNames) - 1;

TextureBaker::TextureBaker(int size) : size_(size), jobs_(kKinds + 1) {}

void TextureBaker::start(int threads) {
    if (!workers_.empty()) return;
    for (int i = 0; i < threads; ++i)
        workers_.emplace_back([this] { work(); });
}

TextureBaker::~TextureBaker() {
    // Workers read the flag only between pictures, so each join waits for one picture at most.
    stop_ = true;
    for (auto& w : workers_)
        w.join();
}

Image TextureBaker::make(std::size_t job) const {
    if (job == kKinds) return ProceduralTextures::softParticle(kParticleSize);
    return ProceduralTextures::make(textureName(static_cast<TextureKind>(job + 1)), size_);
}

void TextureBaker::work() {
    for (;;) {
        std::size_t job = jobs_.size();
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            for (std::size_t i = 0; i < jobs_.size(); ++i)
                if (jobs_[i].state == State::Waiting) {
                    job = i;
                    jobs_[i].state = State::Making;
                    break;
                }
        }
        // Nothing was waiting, so the index kept its out-of-range value; no job ever returns to
        // Waiting, so the worker can end for good.
        if (job == jobs_.size()) return;
        Image image = make(job);
        {
            std::lock_guard lock(mutex_);
            jobs_[job].image = std::move(image);
            jobs_[job].state = State::Made;
        }
        // Callers waiting for different pictures share this one condition variable, so all are
        // woken to check their own job.
        made_.notify_all();
    }
}

Image TextureBaker::takeJob(std::size_t job) {
    std::unique_lock lock(mutex_);
    Job& j = jobs_[job];
    if (j.state == State::Waiting || j.state == State::Taken) {
        // Marked before unlocking, so that no worker starts on the same picture meanwhile.
        j.state = State::Taken;
        lock.unlock();
        return make(job);
    }
    made_.wait(lock, [&] { return j.state == State::Made; });
    j.state = State::Taken;
    return std::move(j.image);
}

Image TextureBaker::take(TextureKind kind) {
    if (kind == TextureKind::None) return {};
    std::size_t job = static_cast<std::size_t>(kind) - 1;
    if (job >= kKinds) return ProceduralTextures::make(textureName(kind), size_);
    return takeJob(job);
}

bool TextureBaker::made(TextureKind kind) {
    std::size_t job = static_cast<std::size_t>(kind) - 1;
    if (kind == TextureKind::None || job >= kKinds) return false;
    std::lock_guard lock(mutex_);
    return jobs_[job].state == State::Made;
}

Image TextureBaker::takeParticle() {
    return takeJob(kKinds);
}

} // namespace gw
