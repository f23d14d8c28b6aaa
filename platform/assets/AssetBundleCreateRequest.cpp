#include "platform/assets/AssetBundleCreateRequest.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StringUtil.h"
#include "platform/core/Time.h"
#include "platform/crypto/Hex.h"

namespace engine {

namespace fs = std::filesystem;

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Start(const std::string& path, uint32_t offset,
                                                                         std::string expectedSha256) {
    auto req = std::make_shared<AssetBundleCreateRequest>(path, offset);
    req->expectedSha256_ = text::ToLower(expectedSha256);
    if (Engine::InFrame()) req->startFrame_ = Time::frameCount;
    std::weak_ptr<AssetBundleCreateRequest> weak = req;
    req->poller_ = Engine::AddPoller([weak] {
        if (auto r = weak.lock()) r->Poll();
    });
    return req;
}

AssetBundleCreateRequest::~AssetBundleCreateRequest() {
    if (poller_) Engine::RemoveHook(poller_);
}

float AssetBundleCreateRequest::progress() const {
    if (done_) return 1.0f;
    if (!sized_ || total_ == 0) return 0.0f;
    // The archive still has to open after the last byte, so reading alone never reaches 1.
    return 0.99f * static_cast<float>(data_.size()) / static_cast<float>(total_);
}

void AssetBundleCreateRequest::Poll() {
    if (done_ || Time::frameCount == startFrame_) return;
    try {
        ReadSlice();
    } catch (const std::exception& e) {
        Finish(e.what());
        return;
    }
    if (data_.size() < total_) return;
    if (digest_ && crypto::ToHex(digest_->Final(), false) != expectedSha256_) {
        digestMismatch_ = true;
        std::string().swap(data_);
        Finish("the file does not have the SHA-256 of its signed record");
        return;
    }
    std::string error;
    bundle_ = AssetBundle::LoadFromMemory(std::move(data_), 0, &error);
    std::string().swap(data_);
    if (bundle_) bundle_->name_ = path_;
    Finish(bundle_ ? std::string() : error);
}

void AssetBundleCreateRequest::ReadSlice() {
    if (!sized_) {
        std::error_code ec;
        uintmax_t size = fs::file_size(path_, ec);
        if (ec) throw std::runtime_error(ec.message());
        if (offset_ > size) throw std::runtime_error("the leading offset lies beyond the end of the file");
        total_ = size - offset_;
        data_.reserve(static_cast<size_t>(total_));
        sized_ = true;
        if (!expectedSha256_.empty()) {
            // The hash covers the whole file, the leading bytes too.
            digest_ = std::make_unique<crypto::Digest>(crypto::HashAlgorithm::Sha256);
            std::string lead(offset_, '\0');
            std::ifstream in(path_, std::ios::binary);
            if (!in || !in.read(lead.data(), static_cast<std::streamsize>(lead.size())))
                throw std::runtime_error("cannot read the leading bytes");
            digest_->Update(lead.data(), lead.size());
        }
    }
    uint64_t want = std::min<uint64_t>(readChunkBytes ? readChunkBytes : 1, total_ - data_.size());
    if (want == 0) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the file");
    in.seekg(static_cast<std::streamoff>(offset_ + data_.size()));
    size_t at = data_.size();
    data_.resize(at + static_cast<size_t>(want));
    in.read(data_.data() + at, static_cast<std::streamsize>(want));
    if (static_cast<uint64_t>(in.gcount()) != want) throw std::runtime_error("the file ended early");
    if (digest_) digest_->Update(data_.data() + at, static_cast<size_t>(want));
}

void AssetBundleCreateRequest::Finish(std::string error) {
    done_ = true;
    error_ = std::move(error);
    if (!error_.empty()) Debug::LogError("Unable to open asset bundle " + path_ + ": " + error_);
    Engine::RemoveHook(poller_);
    poller_ = 0;
}

}  // namespace engine
