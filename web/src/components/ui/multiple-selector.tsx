import * as React from 'react'
import { Command as CommandPrimitive, defaultFilter } from 'cmdk'
import { ChevronDownIcon, Cross2Icon } from '@radix-ui/react-icons'
import { useTranslation } from 'react-i18next'
import { cn } from '@/lib/utils'
import { Badge } from './badge'
import { Command, CommandEmpty, CommandGroup, CommandItem, CommandList } from './command'
import { inputFieldClasses } from './input'

export interface Option {
  /** The identity of the option. */
  value: string
  /** Shown in the list and on the chip, and searched. */
  label: string
  /** Shown but not choosable. */
  disable?: boolean
  /** Its chip cannot be removed. */
  fixed?: boolean
  /** Further members stay on the option and are handed back with it. */
  [key: string]: unknown
}

type GroupedOptions = Record<string, Option[]>

export interface MultipleSelectorHandle {
  selectedValue: Option[]
  input: HTMLInputElement | null
  focus: () => void
  reset: () => void
}

export interface MultipleSelectorProps {
  value?: Option[]
  onChange?: (options: Option[]) => void
  placeholder?: string
  hidePlaceholderWhenSelected?: boolean
  defaultOptions?: Option[]
  options?: Option[]
  groupBy?: string
  onSearch?: (value: string) => Promise<Option[]>
  onSearchSync?: (value: string) => Option[]
  delay?: number
  triggerSearchOnFocus?: boolean
  loadingIndicator?: React.ReactNode
  emptyIndicator?: React.ReactNode
  maxSelected?: number
  onMaxSelected?: (count: number) => void
  creatable?: boolean
  selectFirstItem?: boolean
  disabled?: boolean
  hideClearAllButton?: boolean
  className?: string
  badgeClassName?: string
  commandProps?: React.ComponentProps<typeof CommandPrimitive>
  inputProps?: Omit<React.ComponentProps<typeof CommandPrimitive.Input>, 'value' | 'placeholder' | 'disabled'>
  ref?: React.Ref<MultipleSelectorHandle>
}

const noOptions: Option[] = []

function groupOptions(options: Option[], groupBy: string | undefined): GroupedOptions {
  if (!groupBy) return { '': options }
  const groups: GroupedOptions = {}
  for (const option of options) {
    const key = typeof option[groupBy] === 'string' ? (option[groupBy] as string) : ''
    ;(groups[key] ??= []).push(option)
  }
  return groups
}

function withoutChosen(groups: GroupedOptions, chosen: Option[]): GroupedOptions {
  const chosenValues = new Set(chosen.map((option) => option.value))
  return Object.fromEntries(
    Object.entries(groups).map(([key, options]) => [
      key,
      options.filter((option) => !chosenValues.has(option.value)),
    ]),
  )
}

function useDebouncedValue<T>(value: T, delay: number): T {
  const [debounced, setDebounced] = React.useState(value)
  React.useEffect(() => {
    const timer = setTimeout(() => setDebounced(value), delay)
    return () => clearTimeout(timer)
  }, [value, delay])
  return debounced
}

// Items are keyed by value and searched by label, so two options with the same label stay apart.
const searchByLabel = (_value: string, search: string, keywords?: string[]) =>
  defaultFilter(keywords?.join(' ') ?? '', search)
const containsLabel = (_value: string, search: string, keywords?: string[]) =>
  (keywords?.join(' ') ?? '').toLowerCase().includes(search.toLowerCase()) ? 1 : -1

/** A searchable multi-select that shows the chosen options as removable chips. */
export function MultipleSelector({
  value,
  onChange,
  placeholder,
  hidePlaceholderWhenSelected,
  defaultOptions = noOptions,
  options: replacementOptions,
  groupBy,
  onSearch,
  onSearchSync,
  delay = 500,
  triggerSearchOnFocus = false,
  loadingIndicator,
  emptyIndicator,
  maxSelected = Number.MAX_SAFE_INTEGER,
  onMaxSelected,
  creatable = false,
  selectFirstItem = true,
  disabled,
  hideClearAllButton = false,
  className,
  badgeClassName,
  commandProps,
  inputProps,
  ref,
}: MultipleSelectorProps) {
  const { t } = useTranslation()
  const inputRef = React.useRef<HTMLInputElement>(null)
  const frameRef = React.useRef<HTMLDivElement>(null)
  const listRef = React.useRef<HTMLDivElement>(null)
  const [open, setOpen] = React.useState(false)
  const [pointerOverList, setPointerOverList] = React.useState(false)
  const [selected, setSelected] = React.useState<Option[]>(value ?? [])
  const [asyncAnswer, setAsyncAnswer] = React.useState<{ term: string; options: GroupedOptions } | null>(null)
  const [inputValue, setInputValue] = React.useState('')
  const debouncedSearchTerm = useDebouncedValue(inputValue, delay)
  const latestSearch = React.useRef<string | null>(null)

  const [lastValue, setLastValue] = React.useState(value)
  if (value !== lastValue) {
    setLastValue(value)
    setSelected(value ?? [])
  }

  const hasSearch = Boolean(onSearch || onSearchSync)
  const syncAnswer = React.useMemo(
    () =>
      onSearchSync && open && (debouncedSearchTerm || triggerSearchOnFocus)
        ? groupOptions(onSearchSync(debouncedSearchTerm), groupBy)
        : {},
    [onSearchSync, open, debouncedSearchTerm, triggerSearchOnFocus, groupBy],
  )

  const shownOptions = onSearchSync
    ? syncAnswer
    : onSearch
      ? (asyncAnswer?.options ?? {})
      : groupOptions(replacementOptions ?? defaultOptions, groupBy)
  const selectable = withoutChosen(shownOptions, selected)
  const allOptions = Object.values(shownOptions).flat()

  React.useImperativeHandle(
    ref,
    () => ({
      selectedValue: [...selected],
      input: inputRef.current,
      focus: () => inputRef.current?.focus(),
      reset: () => setSelected([]),
    }),
    [selected],
  )

  const commit = React.useCallback(
    (next: Option[]) => {
      setSelected(next)
      onChange?.(next)
    },
    [onChange],
  )

  const remove = (option: Option) => commit(selected.filter((chosen) => chosen.value !== option.value))

  const choose = (option: Option) => {
    if (selected.some((chosen) => chosen.value === option.value)) return
    if (selected.length >= maxSelected) {
      onMaxSelected?.(selected.length)
      return
    }
    setInputValue('')
    commit([...selected, option])
  }

  React.useEffect(() => {
    if (!open) return
    const closeOnOutsidePress = (event: MouseEvent | TouchEvent) => {
      const target = event.target as Node
      if (frameRef.current?.contains(target) || listRef.current?.contains(target)) return
      setOpen(false)
      inputRef.current?.blur()
    }
    document.addEventListener('mousedown', closeOnOutsidePress)
    document.addEventListener('touchend', closeOnOutsidePress)
    return () => {
      document.removeEventListener('mousedown', closeOnOutsidePress)
      document.removeEventListener('touchend', closeOnOutsidePress)
    }
  }, [open])

  const wantsAsyncSearch =
    Boolean(onSearch) && !onSearchSync && open && (debouncedSearchTerm !== '' || triggerSearchOnFocus)
  const isLoading = wantsAsyncSearch && asyncAnswer?.term !== debouncedSearchTerm

  React.useEffect(() => {
    if (!wantsAsyncSearch || !onSearch) return
    const term = debouncedSearchTerm
    latestSearch.current = term
    // Only the latest search may show its answer; an older one that ends later is dropped.
    onSearch(term)
      .then((options) => {
        if (latestSearch.current === term) setAsyncAnswer({ term, options: groupOptions(options, groupBy) })
      })
      .catch((error: unknown) => {
        console.error('Failed to search options:', error)
        if (latestSearch.current === term) setAsyncAnswer({ term, options: {} })
      })
    // The search function is usually an inline callback; a new one alone must not search again.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [wantsAsyncSearch, debouncedSearchTerm, groupBy, open])

  const handleKeyDown = (event: React.KeyboardEvent<HTMLDivElement>) => {
    commandProps?.onKeyDown?.(event)
    const input = inputRef.current
    if (!input) return
    if ((event.key === 'Backspace' || event.key === 'Delete') && input.value === '') {
      const last = selected.at(-1)
      if (last && !last.fixed) remove(last)
    }
    if (event.key === 'Escape') input.blur()
  }

  const typed = inputValue.trim()
  const typedKey = typed.toLowerCase()
  const isKnown =
    allOptions.some(
      (option) => option.value.toLowerCase() === typedKey || option.label.toLowerCase() === typedKey,
    ) ||
    selected.some(
      (option) => option.value.toLowerCase() === typedKey || option.label.toLowerCase() === typedKey,
    )
  const searchSettled = !hasSearch || (debouncedSearchTerm.trim() !== '' && !isLoading)
  const showCreate = creatable && typed !== '' && !isKnown && searchSettled

  const canClear = !hideClearAllButton && !disabled
  const showClearAll = canClear && selected.some((option) => !option.fixed)
  const showChevron = canClear && selected.length === 0
  const placeholderShown = !(hidePlaceholderWhenSelected && selected.length > 0)

  const filter = commandProps?.filter ?? (creatable ? containsLabel : searchByLabel)
  const selectableEntries = Object.entries(selectable).filter(([, options]) => options.length > 0)

  return (
    <Command
      {...commandProps}
      onKeyDown={handleKeyDown}
      className={cn('h-auto overflow-visible bg-transparent', commandProps?.className)}
      shouldFilter={commandProps?.shouldFilter ?? !hasSearch}
      filter={filter}
      data-slot="multiple-selector"
    >
      <div
        ref={frameRef}
        data-slot="multiple-selector-frame"
        data-disabled={disabled || undefined}
        className={cn(
          inputFieldClasses,
          'relative flex min-h-10 items-center px-3 py-1.5 focus-within:border-ring focus-within:ring-[3px] focus-within:ring-ring/50',
          disabled ? 'cursor-not-allowed opacity-50' : 'cursor-text',
          className,
        )}
        onClick={() => {
          if (!disabled) inputRef.current?.focus()
        }}
      >
        <div className="flex flex-1 flex-wrap items-center gap-1 pe-6">
          {selected.map((option) => (
            <Badge
              key={option.value}
              data-fixed={option.fixed || undefined}
              data-disabled={disabled || undefined}
              className={cn('gap-1 pe-1 font-medium', (option.fixed || disabled) && 'pe-2.5', badgeClassName)}
            >
              <span className="max-w-48 truncate">{option.label}</span>
              {option.fixed || disabled ? null : (
                <button
                  type="button"
                  data-slot="multiple-selector-remove"
                  aria-label={`${t('ui.remove')} ${option.label}`}
                  className="rounded-full outline-none hover:bg-foreground/10 focus-visible:ring-[3px] focus-visible:ring-ring/50"
                  onKeyDown={(event) => {
                    if (event.key === 'Enter') {
                      event.preventDefault()
                      remove(option)
                    }
                  }}
                  onMouseDown={(event) => event.preventDefault()}
                  onClick={(event) => {
                    event.stopPropagation()
                    remove(option)
                  }}
                >
                  <Cross2Icon aria-hidden className="size-3" />
                </button>
              )}
            </Badge>
          ))}
          <CommandPrimitive.Input
            {...inputProps}
            ref={inputRef}
            data-slot="multiple-selector-input"
            value={inputValue}
            disabled={disabled}
            placeholder={placeholderShown ? placeholder : undefined}
            onValueChange={(text) => {
              setInputValue(text)
              inputProps?.onValueChange?.(text)
            }}
            onBlur={(event) => {
              if (!pointerOverList) setOpen(false)
              inputProps?.onBlur?.(event)
            }}
            onFocus={(event) => {
              setOpen(true)
              inputProps?.onFocus?.(event)
            }}
            className={cn(
              'min-w-20 flex-1 bg-transparent py-0.5 outline-none placeholder:text-muted-foreground disabled:cursor-not-allowed',
              inputProps?.className,
            )}
          />
        </div>
        {showClearAll ? (
          <button
            type="button"
            data-slot="multiple-selector-clear"
            aria-label={t('ui.clearAll')}
            className="absolute end-2 flex size-5 items-center justify-center rounded-sm text-muted-foreground outline-none hover:text-foreground focus-visible:ring-[3px] focus-visible:ring-ring/50"
            onMouseDown={(event) => event.preventDefault()}
            onClick={(event) => {
              event.stopPropagation()
              commit(selected.filter((option) => option.fixed))
            }}
          >
            <Cross2Icon aria-hidden className="size-4" />
          </button>
        ) : null}
        {showChevron ? (
          <ChevronDownIcon
            aria-hidden
            className="pointer-events-none absolute end-2 size-5 text-muted-foreground/60"
          />
        ) : null}
      </div>
      <div className="relative">
        {open ? (
          <CommandList
            ref={listRef}
            data-slot="multiple-selector-list"
            className="absolute top-1 z-50 w-full rounded-md border bg-popover text-popover-foreground shadow-md outline-none animate-in fade-in-0 zoom-in-95"
            onMouseEnter={() => setPointerOverList(true)}
            onMouseLeave={() => setPointerOverList(false)}
            onMouseUp={() => inputRef.current?.focus()}
          >
            {isLoading ? (
              <div data-slot="multiple-selector-loading">{loadingIndicator}</div>
            ) : (
              <>
                {emptyIndicator && hasSearch && !creatable && selectableEntries.length === 0 ? (
                  <CommandItem value="-empty" disabled forceMount>
                    {emptyIndicator}
                  </CommandItem>
                ) : emptyIndicator && !showCreate ? (
                  <CommandEmpty>{emptyIndicator}</CommandEmpty>
                ) : null}
                {selectFirstItem ? null : <CommandItem value="-none" forceMount className="hidden" />}
                {showCreate ? (
                  <CommandItem
                    value={`create:${typed}`}
                    forceMount
                    className="cursor-pointer"
                    onMouseDown={(event) => event.preventDefault()}
                    onSelect={() => choose({ value: typed, label: typed })}
                  >
                    {t('ui.create')} &quot;{typed}&quot;
                  </CommandItem>
                ) : null}
                {selectableEntries.map(([group, options]) => (
                  <CommandGroup key={group} heading={group || undefined} className="h-full overflow-auto">
                    {options.map((option) => (
                      <CommandItem
                        key={option.value}
                        value={option.value}
                        keywords={[option.label]}
                        disabled={option.disable}
                        className={cn(
                          'cursor-pointer',
                          option.disable && 'cursor-default text-muted-foreground',
                        )}
                        onMouseDown={(event) => event.preventDefault()}
                        onSelect={() => choose(option)}
                      >
                        {option.label}
                      </CommandItem>
                    ))}
                  </CommandGroup>
                ))}
              </>
            )}
          </CommandList>
        ) : null}
      </div>
    </Command>
  )
}
