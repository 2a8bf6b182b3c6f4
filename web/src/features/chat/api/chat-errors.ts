export const NOT_AUTHENTICATED = 'User must be authenticated'
export const CHANNEL_NOT_FOUND = 'Channel not found or access denied'
