#pragma once

// The user's keyring (through qt5keychain) as the preferences' secret store.
// Each call waits for its keyring job; without a keyring service the calls
// answer false and nothing is written anywhere else (no plain-text fallback).

#include "model/workspace/SecretStore.h"

class KeychainSecretStore : public bxSecretStoreIntf {
public:
    explicit KeychainSecretStore(QString service);
    bool writeSecret(const QString& name, const QString& secret) override;
    bool readSecret(const QString& name, QString& secret) override;

private:
    QString m_service;
};
