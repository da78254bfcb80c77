// Tests of what the suite tells its user: the message boxes of each test are taken instead of shown.
#pragma once

#include <win/testing.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pictorix_test {

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { win::testing::TakeMessageBoxes(); }
    void TearDown() override { win::testing::ResetTestHooks(); }
    // The texts of the boxes shown since the last call, oldest first.
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const auto& box : win::testing::TakeMessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
};

} // namespace pictorix_test
