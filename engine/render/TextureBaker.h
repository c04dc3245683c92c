#pragma once
// Makes the procedural textures on worker threads from the moment the renderer exists, so that the
// frame that first shows a material only uploads its picture instead of computing it.
#include "engine/render/Image.h"
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace gw {

enum class TextureKind;

class TextureBaker {
public:
    // The texture kinds after None.
    static const std::size_t kKinds;

    // Pictures of every texture kind at `size` pixels and the particle dot; none is made before
    // start() or a take().
    explicit TextureBaker(int size = 256);
    // Starts `threads` workers on the pictures not taken yet (once; later calls do nothing).
    void start(int threads = 2);
    // Stops the workers after the picture each is making.
    ~TextureBaker();
    TextureBaker(const TextureBaker&) = delete;
    TextureBaker& operator=(const TextureBaker&) = delete;

    // The picture of `kind` (empty for None): made on the calling thread if no worker has begun
    // it, else waited for. Each picture is handed out once; a second call makes it again.
    Image take(TextureKind kind);
    // The soft dot particles use.
    Image takeParticle();
    // Whether a worker has finished the picture of `kind` and it has not been taken.
    bool made(TextureKind kind);

private:
    enum class State { Waiting, Making, Made, Taken };
    struct Job {
        State state = State::Waiting;
        Image image;
    };
    Image make(std::size_t job) const;
    Image takeJob(std::size_t job);
    void work();

    int size_;
    std::vector<Job> jobs_; // one per texture kind after None, then the particle dot
    std::mutex mutex_;
    std::condition_variable made_;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

} // namespace gw
