#pragma once

#include <filesystem>

// A fresh EC key and a self-signed certificate for 127.0.0.1 and localhost,
// valid for a day, written as PEM files into `folder`. Made at test time so
// that no private key is ever committed.
class SelfSignedCertificate {
 public:
  explicit SelfSignedCertificate(const std::filesystem::path& folder);

  const std::filesystem::path& certificateFile() const { return certificateFile_; }
  const std::filesystem::path& keyFile() const { return keyFile_; }

 private:
  std::filesystem::path certificateFile_;
  std::filesystem::path keyFile_;
};
