#pragma once
// The operation objects of bundle, asset and scene loads. Each can be stepped like a routine's
// enumerator: MoveNext is true while the operation is not finished, Current is always none.
//
//   auto op = manager->DownloadAssetBundle("maps/map001", cb, {}, true);
//   while (op->MoveNext()) co_yield engine::Wait();

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Value.h"
#include "engine/Asset.h"
#include "engine/AssetBundle.h"

namespace yarv {

class AssetBundleOperaBase {
 public:
  virtual ~AssetBundleOperaBase() = default;
  virtual void Reset() = 0;
  virtual std::string GetBuddleName() = 0;
  // The enumerator step: true while not complete.
  virtual bool MoveNext() = 0;
  virtual bool IsDone() = 0;
  virtual float GetProcess() = 0;
  virtual void SetLoadComplete() = 0;
  // Attaches the read that serves the request (for progress).
  virtual void SetWWW(std::shared_ptr<engine::BundleReadRequest> www) = 0;
  Value Current() const { return Value(); }
};

class AssetBundleReqOpera final : public AssetBundleOperaBase {
 public:
  explicit AssetBundleReqOpera(std::string name) : assetBundleName(std::move(name)) {}
  void Reset() override;
  std::string GetBuddleName() override;
  bool MoveNext() override;
  bool IsDone() override;
  float GetProcess() override;
  void SetLoadComplete() override;
  void SetWWW(std::shared_ptr<engine::BundleReadRequest> www) override;

  bool complete = false;
  std::string assetBundleName;

 private:
  std::shared_ptr<engine::BundleReadRequest> m_www;
};

// The operation of the editor's simulation mode: always done.
class AssetBundleReqOperaSimulate final : public AssetBundleOperaBase {
 public:
  explicit AssetBundleReqOperaSimulate(std::string name) : assetBundleName(std::move(name)) {}
  void Reset() override;
  std::string GetBuddleName() override;
  bool MoveNext() override;
  bool IsDone() override;
  float GetProcess() override;
  void SetLoadComplete() override;
  void SetWWW(std::shared_ptr<engine::BundleReadRequest> www) override;

  std::string assetBundleName;
};

class LoadAssetOperaBase {
 public:
  virtual ~LoadAssetOperaBase() = default;
  bool isDone() { return IsDone(); }
  float progress() { return GetProgress(); }
  std::shared_ptr<engine::Asset> asset() { return GetMainAsset(); }
  std::vector<std::shared_ptr<engine::Asset>> allAssets() { return GetAssets(); }
  void Reset();
  // The enumerator step: true while not finished.
  bool MoveNext();
  Value Current() const { return Value(); }

  virtual bool IsDone() = 0;
  virtual void OnReset() = 0;
  virtual float GetProgress() = 0;
  virtual std::shared_ptr<engine::Asset> GetMainAsset() = 0;
  virtual std::vector<std::shared_ptr<engine::Asset>> GetAssets() = 0;
};

class LoadAssetOperaNull final : public LoadAssetOperaBase {
 public:
  // Logs "No assetbundle named {0}".
  explicit LoadAssetOperaNull(const std::string& bundleName);
  bool IsDone() override;
  void OnReset() override;
  float GetProgress() override;
  std::shared_ptr<engine::Asset> GetMainAsset() override;
  std::vector<std::shared_ptr<engine::Asset>> GetAssets() override;
};

class LoadAssetOperaStandard final : public LoadAssetOperaBase {
 public:
  // One asset by name and exact type.
  LoadAssetOperaStandard(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& assetName,
                         const std::type_info* type);
  // Every asset of a type (every asset for null).
  LoadAssetOperaStandard(const std::shared_ptr<engine::AssetBundle>& bundle, const std::type_info* type);
  explicit LoadAssetOperaStandard(const std::shared_ptr<engine::AssetBundle>& bundle);
  bool IsDone() override;
  void OnReset() override;
  float GetProgress() override;
  std::shared_ptr<engine::Asset> GetMainAsset() override;
  std::vector<std::shared_ptr<engine::Asset>> GetAssets() override;

 private:
  std::shared_ptr<engine::AssetBundleRequest> m_request;
};

class LoadLevelOperaStandard final : public LoadAssetOperaBase {
 public:
  LoadLevelOperaStandard(const std::string& levelName, bool isAdditive);
  bool IsDone() override;
  void OnReset() override;
  float GetProgress() override;
  std::shared_ptr<engine::Asset> GetMainAsset() override;
  std::vector<std::shared_ptr<engine::Asset>> GetAssets() override;
  std::shared_ptr<engine::SceneLoadOperation> GetAsyncOpera();

 private:
  std::shared_ptr<engine::SceneLoadOperation> m_request;
};

}  // namespace yarv
