#include "boot/driver_health.h"

#include <array>
#include <vector>

#include "base/device_path.h"
#include "base/firmware.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "base/text.h"
#include "base/variable.h"
#include "boot/post/post_manager.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "foyer/engine_variables.h"
#include "generated/strings.h"
#include "uefi/driver_model.h"

namespace foyer {
namespace {

constexpr size_t kMostMessages = 16;
constexpr char16_t kColumnGap[] = u"     ";

constexpr uint16_t kStatusNames[] = {
    str::kHealthHealthy, str::kHealthRepairRequired,    str::kHealthConfigurationRequired,
    str::kHealthFailed,  str::kHealthReconnectRequired, str::kHealthRebootRequired};

struct HealthNode {
    EFI_HANDLE controller, child;
    EFI_DRIVER_HEALTH_STATUS status;
};

struct CurrentDriver {
    EFI_HANDLE handle = nullptr;
    EFI_DRIVER_HEALTH_PROTOCOL* health = nullptr;
    std::vector<HealthNode> nodes;
};

CurrentDriver current;

std::u16string StatusName(EFI_DRIVER_HEALTH_STATUS status) {
    return status < std::size(kStatusNames) ? OwnString(kStatusNames[status]) : std::u16string();
}

EFI_HANDLE HealthHandle(size_t n) {
    const std::vector<EFI_HANDLE> handles = LocateHandles(EFI_DRIVER_HEALTH_PROTOCOL::kGuid);
    return n < handles.size() ? handles[n] : nullptr;
}

// The component name's first language, "en-US" of "en-US;fr-FR".
std::string FirstLanguage(const EFI_COMPONENT_NAME2_PROTOCOL& names) {
    const std::string_view all = names.SupportedLanguages ? names.SupportedLanguages : "";
    return std::string(all.substr(0, all.find(';')));
}

std::u16string DriverName(EFI_HANDLE driver) {
    if (auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(driver)) {
        const char16_t* name = nullptr;
        if (!EFI_ERROR(names->GetDriverName(names, FirstLanguage(*names).c_str(), &name)) && name) return name;
    }
    if (const DevicePath path = DevicePath::Of(driver); !path.IsEmpty()) return path.Text();
    return u"Driver At Handle " + UnsignedText(reinterpret_cast<uintptr_t>(driver), 16);
}

std::optional<EFI_DRIVER_HEALTH_STATUS> StatusOf(EFI_DRIVER_HEALTH_PROTOCOL& health, EFI_HANDLE controller,
                                                 EFI_HANDLE child) {
    EFI_DRIVER_HEALTH_STATUS status{};
    if (EFI_ERROR(health.GetHealthStatus(&health, controller, child, &status, nullptr, nullptr))) return std::nullopt;
    return status;
}

struct HealthReport {
    EFI_DRIVER_HEALTH_STATUS status{};
    PoolPtr<EFI_DRIVER_HEALTH_HII_MESSAGE> messages;
    EFI_HII_HANDLE form = nullptr;
};

std::optional<HealthReport> ReportOf(const HealthNode& node) {
    HealthReport report;
    EFI_DRIVER_HEALTH_HII_MESSAGE* messages = nullptr;
    const EFI_STATUS status = current.health->GetHealthStatus(current.health, node.controller, node.child,
                                                              &report.status, &messages, &report.form);
    report.messages.reset(messages);
    if (EFI_ERROR(status)) return std::nullopt;
    return report;
}

bool Confirm(uint16_t question) {
    uint8_t answer = 1;
    PostManager().PostMessageBox(OwnString(str::kDriverHealth).c_str(), OwnString(question).c_str(), BoxType::YesNo,
                                 &answer);
    return answer == 0;
}

void OpenConfigurationForm(const ControlRecord& control, EFI_HII_HANDLE form) {
    for (PageRecord& page : Tables().pages) {
        if (page.handle != form) continue;
        page.parent = control.page;
        page.notListed = false;
        return;
    }
}

}  // namespace

void ShowDriverHealthMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages) {
    std::u16string text;
    for (size_t i = 0; messages != nullptr && i < kMostMessages && messages[i].HiiHandle != nullptr; ++i) {
        if (messages[i].StringId == 0xFFFF) continue;
        text += LookupHiiString(messages[i].HiiHandle, messages[i].StringId) + u"\n";
    }
    if (!text.empty())
        PostManager().PostMessageBox(OwnString(str::kDriverHealth).c_str(), text.c_str(), BoxType::Ok, nullptr);
}

std::optional<std::u16string> DriverHealthDriverLine(size_t n) {
    const EFI_HANDLE driver = HealthHandle(n);
    auto* health = driver ? HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(driver) : nullptr;
    if (health == nullptr) return std::nullopt;
    const std::u16string name = DriverName(driver);
    const auto status = StatusOf(*health, nullptr, nullptr);
    return status ? name + kColumnGap + StatusName(*status) : name;
}

EFI_STATUS RefreshDriverHealthCount(size_t n) {
    current = {};
    current.handle = HealthHandle(n);
    current.health = current.handle ? HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(current.handle) : nullptr;
    if (current.health != nullptr) {
        const std::vector<EFI_HANDLE> handles = LocateAllHandles();
        for (EFI_HANDLE controller : handles) {
            if (const auto status = StatusOf(*current.health, controller, nullptr)) {
                current.nodes.push_back({controller, nullptr, *status});
            }
            for (EFI_HANDLE child : handles) {
                if (const auto status = StatusOf(*current.health, controller, child)) {
                    current.nodes.push_back({controller, child, *status});
                }
            }
        }
    }
    const uint64_t count = current.nodes.size();
    return WriteVariable(kHealthControllerCountName, kHealthControllerCountGuid, EFI_VARIABLE_BOOTSERVICE_ACCESS,
                         AsBytes(count));
}

std::optional<std::u16string> DriverHealthControllerLine(size_t n) {
    if (n >= current.nodes.size() || current.health == nullptr) return std::nullopt;
    HealthNode& node = current.nodes[n];
    const auto status = StatusOf(*current.health, node.controller, node.child);
    if (!status) return std::nullopt;
    node.status = *status;
    std::u16string name;
    if (auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(current.handle)) {
        const char16_t* text = nullptr;
        if (!EFI_ERROR(
                names->GetControllerName(names, node.controller, node.child, FirstLanguage(*names).c_str(), &text)) &&
            text)
            name = text;
    }
    if (name.empty()) {
        name = u"Controller " + UnsignedText(reinterpret_cast<uintptr_t>(node.controller), 16) + u" Child " +
               UnsignedText(reinterpret_cast<uintptr_t>(node.child), 16);
    }
    return name + kColumnGap + StatusName(node.status);
}

void ProcessDriverHealthEntry(const ControlRecord& control, size_t n) {
    if (n >= current.nodes.size() || current.health == nullptr) return;
    const HealthNode node = current.nodes[n];
    EFI_DRIVER_HEALTH_PROTOCOL& health = *current.health;
    std::optional<HealthReport> report;
    switch (node.status) {
    case EfiDriverHealthStatusHealthy:
    case EfiDriverHealthStatusFailed:
        if ((report = ReportOf(node))) ShowDriverHealthMessages(report->messages.get());
        break;
    case EfiDriverHealthStatusRepairRequired:
        if (!EFI_ERROR(health.Repair(&health, node.controller, node.child, nullptr)) && (report = ReportOf(node)))
            ShowDriverHealthMessages(report->messages.get());
        break;
    case EfiDriverHealthStatusReconnectRequired:
        if (Confirm(str::kReconnectControllerQuestion)) {
            BootServices().DisconnectController(node.controller, nullptr, nullptr);
            BootServices().ConnectController(node.controller, nullptr, nullptr, true);
        }
        return;
    case EfiDriverHealthStatusRebootRequired:
        if (!Confirm(str::kRebootSystemQuestion)) return;
        for (const HealthNode& other : current.nodes) {
            if (other.status == EfiDriverHealthStatusRepairRequired)
                health.Repair(&health, other.controller, other.child, nullptr);
        }
        current.nodes.clear();
        RuntimeServices().ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
        return;
    case EfiDriverHealthStatusConfigurationRequired: break;
    }
    // Configuration is asked for, or a repair has left it to be done.
    if (!report) report = ReportOf(node);
    if (report && report->status == EfiDriverHealthStatusConfigurationRequired && report->form != nullptr) {
        if (node.status == EfiDriverHealthStatusConfigurationRequired) ShowDriverHealthMessages(report->messages.get());
        OpenConfigurationForm(control, report->form);
    }
}

}  // namespace foyer
