// For the smoke test: keeps a refresh token in the Secret Service as programs before tokens had a
// profile kept it (the schema named after the identifier, the attribute "entry" only), so the test
// can see which profile takes it over. Usage: zarn_test_legacy_secret <identifier> <entry> <token>.
#include <libsecret/secret.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <identifier> <entry> <token>\n", argv[0]);
    return 2;
  }
  const SecretSchema schema = {argv[1], SECRET_SCHEMA_NONE, {{"entry", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                               0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  GError* error = nullptr;
  if (!secret_password_store_sync(&schema, SECRET_COLLECTION_DEFAULT, "Зарн: ключ входа", argv[3], nullptr, &error,
                                  "entry", argv[2], nullptr)) {
    std::fprintf(stderr, "not kept: %s\n", error ? error->message : "?");
    g_clear_error(&error);
    return 1;
  }
  return 0;
}
