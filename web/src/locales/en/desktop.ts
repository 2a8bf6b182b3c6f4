export const desktop = {
  deepLinkFailed: 'Failed to process callback',
  deepLinkFailedDescription: 'The authentication link could not be processed',
  deepLinkSetupFailed: 'Deep link setup failed',
  deepLinkSetupFailedDescription: 'OAuth callbacks may not work correctly',
}
