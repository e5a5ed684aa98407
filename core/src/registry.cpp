#include "registry.hpp"

namespace tolvane {

// Placeholder until the registry tables land: no name is known yet.
Expected<std::unique_ptr<IndicatorHandle>, RegistryError> create_indicator(std::string_view name,
                                                                           std::span<const double>) {
    return RegistryError{RegistryError::Kind::UnknownIndicator, std::string(name), {}};
}

FeedCode feed_class_of(std::string_view) {
    return kFeedUnknown;
}

}  // namespace tolvane
