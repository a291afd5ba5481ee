// What other features use of the integrations area.
export { integrationResponseAdapters } from "./api/integrationAdapters";
export { integrationGet } from "./api/integrationGet";
export { integrationPost } from "./api/integrationPost";
export {
  decodeIntegrations,
  fetchIntegrations,
  INTEGRATIONS_CACHE_MS,
  type ConnectorRecord,
  type UserConnector,
} from "./api/fetchIntegrations";
export { isConnected, needsReauth, readConnectedAs } from "./api/connectorStatus";
export { useIntegrationAttention } from "./api/useIntegrationAttention";
export { useIntegrations } from "./api/useIntegrations";
