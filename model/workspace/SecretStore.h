#pragma once

// A per-user store of secrets (the platform's keyring). The preferences keep
// the signing password there and only a marker in the settings store; tests
// install a double.

#include <QString>

class bxSecretStoreIntf {
public:
    virtual ~bxSecretStoreIntf() = default;
    // False when the secret could not be kept.
    virtual bool writeSecret(const QString& name, const QString& secret) = 0;
    // False when there is no secret under the name or it cannot be read.
    virtual bool readSecret(const QString& name, QString& secret) = 0;
};
