// A status-code listener that keeps the network client's debug texts, for the tests that read what it wrote.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/protocol.h"
#include "uefi/status_code.h"

namespace foyer::test {

struct DebugListener {
    static inline std::vector<std::string> texts;

    DebugListener() {
        texts.clear();
        EXPECT_EQ(InstallProtocol(protocol), EFI_SUCCESS);
    }

    static EFI_STATUS EFIAPI Report(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE, uint32_t, const EFI_GUID*,
                                    const EFI_STATUS_CODE_DATA* data) {
        EXPECT_EQ(type, EFI_DEBUG_CODE);
        EXPECT_EQ(data->Type, EFI_STATUS_CODE_STRING_DATA::kGuid);
        texts.emplace_back(reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data)->String.Ascii);
        return EFI_SUCCESS;
    }

    // Each of `expected` begins a text, in this order, with any others between them.
    static void ExpectInOrder(const std::vector<std::string>& expected) {
        auto at = texts.begin();
        for (const std::string& start : expected) {
            at = std::find_if(at, texts.end(), [&start](const std::string& text) { return text.starts_with(start); });
            if (at == texts.end()) {
                std::string all;
                for (const std::string& text : texts) all += text;
                FAIL() << "no \"" << start << "\" after the texts before it, in:\n" << all;
            }
            ++at;
        }
    }

    // No text holds `secret`, as it is or as hexadecimal bytes with or without blanks between them.
    static void ExpectNowhere(std::string_view secret) {
        std::string spaced, packed;
        for (const char c : secret) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<uint8_t>(c));
            spaced += std::string(hex) + " ";
            packed += hex;
        }
        spaced.pop_back();
        for (const std::string& text : texts) {
            std::string lower = text;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
            EXPECT_EQ(lower.find(spaced), std::string::npos) << text;
            EXPECT_EQ(lower.find(packed), std::string::npos) << text;
        }
    }

    EFI_STATUS_CODE_PROTOCOL protocol{Report};
};

}  // namespace foyer::test
