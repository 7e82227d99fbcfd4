// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

// Random draws read from a list, so a test decides every turn of the show.
// Running out of draws fails the test: a tick drew more than it should.
class ScriptedDraws {
public:
    void add(const std::vector<float>& draws) { draws_.insert(draws_.end(), draws.begin(), draws.end()); }
    std::size_t used() const { return next_; }
    std::size_t left() const { return draws_.size() - next_; }

    float next()
    {
        if (next_ == draws_.size()) {
            ADD_FAILURE() << "a tick drew more values than scripted (" << next_ << ")";
            return 0.0f;
        }
        return draws_[next_++];
    }

    std::function<float()> source()
    {
        return [this] { return next(); };
    }

private:
    std::vector<float> draws_;
    std::size_t next_ = 0;
};
