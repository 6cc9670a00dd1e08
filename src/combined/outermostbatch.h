#pragma once
// What a batch of figures has read lives as long as the outermost batch of
// its kind: a batch opened inside another adds nothing, the outer one serves.

#include <memory>

namespace pr::combined {

template <class Sums>
class OutermostBatch {
public:
    OutermostBatch()
    {
        if (!active()) {
            sums_ = std::make_unique<Sums>();
            active() = sums_.get();
        }
    }
    ~OutermostBatch()
    {
        if (sums_)
            active() = nullptr;
    }
    OutermostBatch(const OutermostBatch&) = delete;
    OutermostBatch& operator=(const OutermostBatch&) = delete;

    // The sums of the batch that lives; null outside one.
    static Sums* current() { return active(); }

private:
    static Sums*& active()
    {
        static Sums* sums = nullptr;
        return sums;
    }
    std::unique_ptr<Sums> sums_;   // null inside another batch
};

} // namespace pr::combined
