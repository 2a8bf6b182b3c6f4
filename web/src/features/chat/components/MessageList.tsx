import { forwardRef, useEffect, useImperativeHandle, useMemo, useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Virtuoso, type VirtuosoHandle } from 'react-virtuoso'
import { Skeleton } from '@/components/ui/skeleton'
import { Spinner } from '@/components/ui/spinner'
import { cn } from '@/lib/utils'
import { useUserId } from '@/stores/signed-in-user'
import { useChannel, useInfiniteMessages } from '@/features/chat/api/chat-hooks'
import type { Message } from '@/features/chat/api/chat-types'
import { messagesInOrder } from '@/features/chat/api/message-pages'
import { DateSeparator, UnreadSeparator } from './ListSeparators'
import {
  buildListItems,
  FIRST_ITEM_INDEX,
  nextFirstItemIndex,
  rowsToDraw,
  type ListItem,
} from './message-list-items'
import { MessageItem } from './MessageItem'
import { holdReadingAnchor, readingAnchor, type ReadingAnchor } from './reading-position'
import { useUserMap, type UserMap } from './user-map'

export interface MessageListHandle {
  /** To the last row, its end at the bottom, at once. */
  scrollToBottom(): void
}

export interface MessageListProps {
  channelId: string
  onReply?: (message: Message) => void
  className?: string
}

interface ListContext {
  loadingOlder: boolean
  atBeginning: boolean
  userMap: UserMap
  onReply?: (message: Message) => void
}

// One height whatever it shows, so the rows below it never move when a page starts or ends loading.
function ListHeader({ context }: { context: ListContext }) {
  const { t } = useTranslation()
  return (
    <div className="flex h-12 items-center justify-center">
      {context.loadingOlder ? (
        <Spinner size="sm" />
      ) : context.atBeginning ? (
        <p data-slot="conversation-beginning" className="text-center text-xs text-muted-foreground">
          {t('messages.beginningOfConversation')}
        </p>
      ) : null}
    </div>
  )
}

function Row({ item, context }: { item: ListItem; context: ListContext }) {
  if (item.type === 'date-separator') return <DateSeparator date={item.date} />
  if (item.type === 'unread-separator') return <UnreadSeparator count={item.count} />
  return (
    <MessageItem
      message={item.message}
      isGrouped={item.grouped}
      userMap={context.userMap}
      onReply={context.onReply}
    />
  )
}

function Placeholders() {
  return (
    <div data-slot="message-list-loading" className="flex flex-col gap-4 p-4">
      {Array.from({ length: 5 }, (_, i) => (
        <div key={i} className="flex gap-3">
          <Skeleton className="size-8 shrink-0 rounded-full" />
          <div className="flex flex-1 flex-col gap-2">
            <Skeleton className="h-3 w-32" />
            <Skeleton className="h-10 w-full max-w-md" />
          </div>
        </div>
      ))}
    </div>
  )
}

const components = { Header: ListHeader }

/**
 * A conversation's top-level messages, newest at the bottom, drawn only near the view, with date
 * and unread lines; reaching the top reads the older page, and the rows in view stay where they are.
 */
export const MessageList = forwardRef<MessageListHandle, MessageListProps>(function MessageList(
  { channelId, onReply, className },
  ref,
) {
  const { t } = useTranslation()
  const userId = useUserId()
  const channel = useChannel(channelId)
  const pages = useInfiniteMessages(channelId)
  const userMap = useUserMap(channel.data)
  const virtuoso = useRef<VirtuosoHandle>(null)
  useImperativeHandle(ref, () => ({
    scrollToBottom: () => virtuoso.current?.scrollToIndex({ index: 'LAST', align: 'end', behavior: 'auto' }),
  }))

  // The read time is the one found when the conversation was opened: marking it read later keeps
  // the line where the reader left off.
  const [lastRead, setLastRead] = useState<{ channelId: string; at: string | null } | null>(null)
  const membership = channel.data?.id === channelId ? channel.data.kb_channel_members : undefined
  if (userId && membership && lastRead?.channelId !== channelId) {
    setLastRead({ channelId, at: membership.find((m) => m.user_id === userId)?.last_read_at ?? null })
  }
  const lastReadAt = lastRead?.channelId === channelId ? lastRead.at : null

  // Another conversation's messages, kept while this one's first page loads, are never drawn here.
  const loaded = !pages.isPlaceholderData && pages.data !== undefined
  const messages = useMemo(() => (loaded ? messagesInOrder(pages.data) : []), [loaded, pages.data])
  const { hasNextPage, isFetchingNextPage, fetchNextPage } = pages
  const items = useMemo(
    () => rowsToDraw(buildListItems(messages, lastReadAt, userId), hasNextPage),
    [messages, lastReadAt, userId, hasNextPage],
  )

  const scroller = useRef<HTMLElement | null>(null)
  const anchor = useRef<ReadingAnchor | null>(null)
  const [shown, setShown] = useState({ channelId, items, first: FIRST_ITEM_INDEX })
  if (shown.channelId !== channelId) setShown({ channelId, items, first: FIRST_ITEM_INDEX })
  else if (shown.items !== items)
    setShown({ channelId, items, first: nextFirstItemIndex(shown.items, items, shown.first) })
  // Older rows came in above: the reader stays at the message they were at.
  useEffect(() => {
    const at = anchor.current
    anchor.current = null
    if (at && scroller.current) return holdReadingAnchor(scroller.current, at)
  }, [shown.first])

  const context = useMemo<ListContext>(
    () => ({
      loadingOlder: isFetchingNextPage,
      atBeginning: !hasNextPage && messages.length > 0,
      userMap,
      onReply,
    }),
    [isFetchingNextPage, hasNextPage, messages.length, userMap, onReply],
  )

  if (!loaded) return <Placeholders />
  if (shown.items.length === 0)
    return (
      <div
        data-slot="message-list"
        className={cn('flex flex-1 items-center justify-center p-6 text-sm text-muted-foreground', className)}
      >
        {t('messages.noMessages')}
      </div>
    )
  return (
    <Virtuoso
      // Each conversation opens at its newest message, drawn there from the first frame.
      key={channelId}
      ref={virtuoso}
      scrollerRef={(element) => {
        scroller.current = element instanceof HTMLElement ? element : null
      }}
      data-slot="message-list"
      className={cn('min-h-0 flex-1', className)}
      data={shown.items}
      firstItemIndex={shown.first}
      initialTopMostItemIndex={{ index: 'LAST', align: 'end' }}
      computeItemKey={(_, item) => item.key}
      itemContent={(_, item, ctx) => (
        <div className="py-0.5">
          <Row item={item} context={ctx} />
        </div>
      )}
      context={context}
      components={components}
      alignToBottom
      followOutput={(atBottom) => (atBottom ? 'auto' : false)}
      startReached={() => {
        if (!hasNextPage || isFetchingNextPage) return
        anchor.current = readingAnchor(scroller.current)
        void fetchNextPage()
      }}
      // Where the reader is while the older page loads, so it can be kept when the page comes in.
      onScroll={() => {
        if (isFetchingNextPage) anchor.current = readingAnchor(scroller.current)
      }}
      defaultItemHeight={52}
    />
  )
})
