import js from "@eslint/js";
import { createNodeResolver, importX } from "eslint-plugin-import-x";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import { readdirSync } from "node:fs";
import tseslint from "typescript-eslint";

const root = import.meta.dirname;

// Each feature may reach another only through its index; the folders are read here so that a new
// feature is fenced in from its first file.
const features = readdirSync(`${root}/src/features`, { withFileTypes: true })
  .filter((entry) => entry.isDirectory())
  .map((entry) => entry.name);

const featureZones = features.map((feature) => ({
  target: `src/features/${feature}/**`,
  from: "src/features/*/**",
  except: [`src/features/${feature}/**`, "src/features/*/index.ts"],
  message: "Another feature is reached through its index (src/features/<area>/index.ts) only.",
}));

export default tseslint.config(
  { ignores: ["dist/", "dist-local-cloud/", "node_modules/", "test-results/"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    languageOptions: {
      ecmaVersion: 2022,
      globals: { ...globals.browser },
    },
    plugins: { "react-hooks": reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_" }],
    },
  },
  {
    files: ["src/**/*.{ts,tsx}"],
    plugins: { "import-x": importX },
    settings: {
      "import-x/extensions": [".ts", ".tsx", ".js", ".mjs"],
      "import-x/parsers": { "@typescript-eslint/parser": [".ts", ".tsx"] },
      "import-x/resolver-next": [
        createNodeResolver({ extensions: [".ts", ".tsx", ".d.ts", ".js", ".mjs", ".json"] }),
      ],
    },
    rules: {
      // A type-only import closes a cycle as well: the modules still depend on each other.
      "import-x/no-cycle": ["error", { includeTypes: true, ignoreExternal: true }],
      "no-restricted-syntax": [
        "error",
        {
          selector: "Property[key.name='queryKey'] > ArrayExpression.value",
          message:
            "A query key comes from queryKeys (src/lib/api/keys.ts), not an array written here.",
        },
        {
          selector:
            "CallExpression[callee.property.name=/^(getQueryData|setQueryData|getQueryState)$/] > ArrayExpression.arguments:first-child",
          message:
            "A query key comes from queryKeys (src/lib/api/keys.ts), not an array written here.",
        },
      ],
      "import-x/no-restricted-paths": [
        "error",
        {
          basePath: root,
          zones: [
            ...featureZones,
            {
              target: "src/features",
              from: "src/app",
              message: "Features never import the app; what both need belongs in lib or the kit.",
            },
          ],
        },
      ],
    },
  },
  {
    // The table itself, and its test of keys written by hand that must not compile.
    files: ["src/lib/api/keys.ts", "src/lib/api/keys.test.ts"],
    rules: { "no-restricted-syntax": "off" },
  },
  {
    files: ["scripts/**/*.mjs", "e2e/**/*.ts", "*.config.{ts,js}"],
    languageOptions: { globals: { ...globals.node } },
  },
);
