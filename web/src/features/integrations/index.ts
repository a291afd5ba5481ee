// What other features use of the integrations area.
export { integrationResponseAdapters } from "./api/integrationAdapters";
export { integrationGet } from "./api/integrationGet";
export { integrationPost } from "./api/integrationPost";
