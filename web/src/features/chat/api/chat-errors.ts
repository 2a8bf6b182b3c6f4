export const NOT_AUTHENTICATED = 'User must be authenticated'
export const CHANNEL_NOT_FOUND = 'Channel not found or access denied'

/** The server gave no answer (no connection) or failed to: no refusal, so worth another try. */
export class ChannelUnreachableError extends Error {
  constructor(cause: unknown) {
    super('The server could not be reached', { cause })
    this.name = 'ChannelUnreachableError'
  }
}
