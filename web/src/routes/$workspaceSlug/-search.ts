/** One optional text parameter: kept when it is a text, else left out of the result altogether. */
function textParameter<Name extends string>(name: Name) {
  return (search: Record<string, unknown>): Partial<Record<Name, string>> => {
    const value = search[name]
    return (typeof value === 'string' ? { [name]: value } : {}) as Partial<Record<Name, string>>
  }
}

/** The conversation a direct-message or channel page opens (the workspace's and a flow's). */
export const validateChannelSearch = textParameter('channelId')
/** The assistant conversation a consultant page opens (the workspace's and a flow's). */
export const validateConversationSearch = textParameter('conversationId')
