// SleeperQueue: routines asleep on one clock until a time, for the scheduler. A wheel of buckets a
// frame wide holds the next few seconds, so falling asleep and waking are a push and a walk over
// the bucket whose time has come; later wake times wait in a heap and move into the wheel as it
// reaches them. Entries of routines that stopped or woke otherwise are left behind and skipped
// (the scheduler tells them apart).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

class SleeperQueue {
public:
    struct Sleeper {
        double until;  // s on the queue's clock
        uint32_t index;
        uint64_t waitId;
    };
    static constexpr double kBucket = 1.0 / 60;  // s a bucket spans
    static constexpr int64_t kBuckets = 256;     // about four seconds ahead

    void Push(Sleeper s) {
        if (std::isnan(s.until)) s.until = INFINITY;  // a wait of no length in time never ends
        const int64_t bucket = BucketOf(s.until);
        if (bucket - cursor_ < kBuckets) {
            ring_[size_t(std::max(bucket, cursor_) % kBuckets)].push_back(s);
        } else {
            far_.push_back(s);
            std::push_heap(far_.begin(), far_.end(), Later);
        }
        ++size_;
    }

    // Hands every sleeper whose time has come (until <= now + slack) to `wake`, stale ones too.
    template <class Wake>
    void TakeDue(double now, double slack, Wake wake) {
        const int64_t target = BucketOf(now + slack);
        // A jump past the whole wheel looks at every bucket once.
        const int64_t last = std::min(target, cursor_ + kBuckets - 1);
        for (int64_t b = cursor_; b <= last; ++b) {
            std::vector<Sleeper>& bucket = ring_[size_t(b % kBuckets)];
            size_t kept = 0;
            for (const Sleeper& s : bucket) {
                if (s.until <= now + slack) {
                    wake(s);
                } else {
                    bucket[kept++] = s;  // later in this bucket's span, or a whole turn on
                }
            }
            size_ -= bucket.size() - kept;
            bucket.resize(kept);
        }
        cursor_ = std::max(cursor_, target);
        // The heap's sleepers that the wheel now reaches move into it.
        while (!far_.empty() && BucketOf(far_.front().until) - cursor_ < kBuckets) {
            const Sleeper s = far_.front();
            std::pop_heap(far_.begin(), far_.end(), Later);
            far_.pop_back();
            --size_;
            if (s.until <= now + slack) {
                wake(s);
            } else {
                Push(s);
            }
        }
    }

    // Drops the entries `stale` says are stale.
    template <class Stale>
    void DropIf(Stale stale) {
        for (auto& bucket : ring_) std::erase_if(bucket, stale);
        std::erase_if(far_, stale);
        std::make_heap(far_.begin(), far_.end(), Later);
        size_ = far_.size();
        for (const auto& bucket : ring_) size_ += bucket.size();
    }

    size_t size() const { return size_; }  // stale ones included

private:
    static bool Later(const Sleeper& a, const Sleeper& b) { return a.until > b.until; }
    // Far off (or never) counts as the end of time.
    static int64_t BucketOf(double t) {
        if (!(t < 1e12)) return INT64_MAX / 2;
        const double x = t * (1 / kBucket);
        const auto whole = int64_t(x);  // toward zero; one less below zero (std::floor is a call here)
        return double(whole) > x ? whole - 1 : whole;
    }

    std::vector<std::vector<Sleeper>> ring_ = std::vector<std::vector<Sleeper>>(size_t(kBuckets));
    std::vector<Sleeper> far_;  // min-heap on `until`
    int64_t cursor_ = 0;        // the first bucket that may hold sleepers
    size_t size_ = 0;
};

}  // namespace engine
