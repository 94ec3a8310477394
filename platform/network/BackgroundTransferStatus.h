#pragma once

namespace Platform::Network {

// Idle until started, Running during the transfer, then one of the three ends.
enum class BackgroundTransferStatus { Idle, Running, Completed, Canceled, Error };

} // namespace Platform::Network
