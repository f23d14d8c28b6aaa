/*
 * Answers a caller's queries from the transfer it shares with the client; without a transfer they
 * give false, 0, null or an empty string.
 */
#include "platform/net/HttpHandle.h"

#include <algorithm>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpTransfer.h"

namespace engine::net {

void HttpHandle::Cancel() {
    // Goes through the client, which has the transfer thread drop a running request before the
    // transfer is marked cancelled.
    if (transfer_) HttpClient::Cancel(transfer_);
}

bool HttpHandle::IsDone() const {
    if (!transfer_) return false;
    auto s = transfer_->state();
    return s == TransferState::Finished || s == TransferState::Delivered;
}

bool HttpHandle::IsCancelled() const { return transfer_ && transfer_->state() == TransferState::Cancelled; }

uint64_t HttpHandle::BytesReceived() const { return transfer_ ? transfer_->bytesReceived() : 0; }
uint64_t HttpHandle::BytesExpected() const { return transfer_ ? transfer_->bytesExpected() : 0; }
uint64_t HttpHandle::BytesSent() const { return transfer_ ? transfer_->bytesSent() : 0; }

float HttpHandle::Progress() const {
    // Asked first, so an answer with an empty body, whose expected length stays 0, still ends at
    // 1.
    if (IsDone()) return 1.0f;
    uint64_t expected = BytesExpected();
    if (expected == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(BytesReceived()) / static_cast<double>(expected)));
}

const HttpResult* HttpHandle::Result() const { return IsDone() ? &transfer_->result() : nullptr; }

std::string HttpHandle::TakeBody() { return IsDone() ? transfer_->TakeBody() : std::string(); }

}  // namespace engine::net
